// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPageLayout>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <utility>
#include <variant>

// What the print server's calls take and give: where the server is, how long it may take, and
// the job it made or why there is none.
namespace output {

// Set by whoever stops waiting for a print (a window that closes): every call to the server
// then gives up within a tenth of a second.
class PrintCancel {
public:
    void cancel() { std::atomic_ref(flag_).store(1); }
    bool cancelled() const { return std::atomic_ref(flag_).load() != 0; }
    // For CUPS's connect, which polls the flag.
    int* flag() { return &flag_; }

private:
    alignas(std::atomic_ref<int>::required_alignment) mutable int flag_ = 0;
};

// Where the print server is and how long any one call to it may take, connecting included.
struct PrintServer {
    // As CUPS_SERVER names it (a socket path, a host, host:port); empty for the one the
    // environment names (CUPS_SERVER, client.conf, the local scheduler).
    QString address;
    std::chrono::milliseconds bound{5000};
    std::shared_ptr<PrintCancel> cancel = std::make_shared<PrintCancel>();
};

struct PrintFailure {
    enum class Kind {
        Unreachable,   // nothing takes connections at the address
        Silent,        // the server stopped answering for longer than the bound
        Dropped,       // the server closed the connection
        Garbled,       // the server answered with something that is not the print protocol
        Refused,       // the server answered a request with an error of its own
        NoPrinter,     // the server has no default printer
        NotAccepting,  // the printer takes no jobs
        Lost,          // the server made the job but did not keep the whole document
        NoPdf,         // the page could not be made into a PDF
        NoModule,      // the output module cannot be loaded
        Cancelled,     // the caller stopped waiting
    };
    Kind kind;
    // A sentence for the user, naming the server or the printer.
    QString text;
};

// A value, or the failure that stands in its place.
template <typename T>
class PrintResult {
public:
    PrintResult(T value) : v_(std::move(value)) {}
    PrintResult(PrintFailure failure) : v_(std::move(failure)) {}

    bool ok() const { return v_.index() == 0; }
    const T& value() const { return std::get<0>(v_); }
    const PrintFailure& failure() const { return std::get<1>(v_); }

private:
    std::variant<T, PrintFailure> v_;
};

// A printer that accepts jobs.
struct Printer {
    QString name;
    // Where its jobs go, as the server names it.
    QString uri;
    // Its default paper and the printable area.
    QPageLayout sheet;
};

// A job the server has taken whole.
struct Job {
    QString printer;
    int id = 0;
};

}  // namespace output
