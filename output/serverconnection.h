// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "output/printtypes.h"

#include <QByteArray>
#include <QString>

#include <cups/cups.h>

#include <chrono>
#include <memory>
#include <optional>

namespace output {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// One connection to a print server. Each exchange with it (connecting, a request and its answer,
// each piece of a document) gives up once the server has kept it waiting for the bound, or at once
// when the caller cancels; a failed exchange is told in a sentence that names the server, or the
// printer where the server refused a request for it.
class ServerConnection {
public:
    explicit ServerConnection(const PrintServer& server);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Why there is no connection; empty once connected.
    const std::optional<PrintFailure>& unconnected() const { return unconnected_; }
    http_t* http() const { return http_; }
    QString name() const { return name_; }

    // Starts an exchange that cupsXxx calls on http() make: the bound counts from here.
    void beginExchange();
    // Why the exchange just made got no answer.
    PrintFailure noAnswer() const;
    // The server's answer to the request (taken), whatever its status; a failure when there is
    // none or the server refused the request before reading it.
    PrintResult<Ipp> call(ipp_t* request, const QString& resource);
    // The same with a document after the request, sent in pieces.
    PrintResult<Ipp> call(ipp_t* request, const QString& resource, const QByteArray& document);

    // An answer that is not one of a print server.
    PrintFailure garbled() const;
    // The server's refusal of a request, in its own words.
    PrintFailure refusal(const Ipp& answer, const QString& printer) const;

private:
    static int onWait(http_t*, void* self);
    PrintResult<Ipp> answer(ipp_t* response) const;

    const PrintServer server_;
    http_t* http_ = nullptr;
    QString name_;
    std::optional<PrintFailure> unconnected_;
    std::chrono::steady_clock::time_point deadline_;
    enum class Stop { No, Silent, Garbled, Cancelled } stopped_ = Stop::No;
};

bool failed(ipp_status_t status);

}  // namespace output
