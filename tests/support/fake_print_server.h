// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

#include <cups/ipp.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

// A print server on a loopback TCP port that plays a printer "pdf" taking every job as job 7,
// except for the operations it is told to fail: each connection is served on a thread of its own.
class FakePrintServer {
public:
    // What the server does with a request once it has read it.
    struct Reply {
        enum class Act { Answer, Bytes, Close, Silent };
        Act act = Act::Answer;
        ipp_status_t status = IPP_STATUS_OK;
        // Fills the answer's attributes in place of the printer's own.
        std::function<void(ipp_t*)> fill;
        // Sent as they are in place of an answer.
        QByteArray bytes;

        static Reply answer(ipp_status_t status, std::function<void(ipp_t*)> fill = {});
        static Reply raw(const QByteArray& bytes);
        static Reply close();
        static Reply silent();
    };

    explicit FakePrintServer(std::map<ipp_op_t, Reply> replies = {});
    ~FakePrintServer();
    FakePrintServer(const FakePrintServer&) = delete;
    FakePrintServer& operator=(const FakePrintServer&) = delete;

    // As CUPS_SERVER names it.
    QString address() const;
    // The operations of the requests read so far, in order.
    std::vector<ipp_op_t> operations() const;

    static constexpr int job = 7;

private:
    void acceptLoop();
    void serve(int fd);

    std::map<ipp_op_t, Reply> replies_;
    int listener_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    mutable std::mutex mutex_;
    std::vector<ipp_op_t> operations_;
    std::vector<int> connections_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace testsupport
