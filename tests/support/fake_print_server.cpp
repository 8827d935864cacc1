// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/fake_print_server.h"

#include <QtEndian>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Plays an IPP printer over HTTP on a loopback socket. The constructor opens the listener and
// starts the accept thread, which gives each connection a thread running serve. That loop reads a
// request, records its operation and acts on the Reply configured for it, or else answers as a
// willing printer. The threads share the stop pipe, whose closing wakes them, and the list of
// operations, which the mutex guards.
ssize_t appendTo(void* out, ipp_uchar_t* data, size_t length)
{
    static_cast<QByteArray*>(out)->append(reinterpret_cast<const char*>(data), qsizetype(length));
    return ssize_t(length);
}

// send may take only part of the bytes, so it repeats from where it stopped. MSG_NOSIGNAL turns a
// write to a closed connection into an error instead of a SIGPIPE that would end the test process.
void writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        at += n;
    }
}

void addPrinter(ipp_t* answer)
{
    ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, "pdf");
    ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                 "ipp://localhost/printers/pdf");
    ippAddInteger(answer, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddBoolean(answer, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    // A4 with margins of 5 mm, in hundredths of a millimetre.
    ipp_t* size = ippNew();
    ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "x-dimension", 21000);
    ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "y-dimension", 29700);
    ipp_t* media = ippNew();
    ippAddCollection(media, IPP_TAG_ZERO, "media-size", size);
    for (const char* margin : {"media-left-margin", "media-top-margin", "media-right-margin", "media-bottom-margin"})
        ippAddInteger(media, IPP_TAG_ZERO, IPP_TAG_INTEGER, margin, 500);
    ippAddCollection(answer, IPP_TAG_PRINTER, "media-col-default", media);
    // The collections are reference-counted: the attributes that hold them keep them alive, and
    // these calls give up only the references made by ippNew.
    ippDelete(size);
    ippDelete(media);
}

void addJob(ipp_t* answer, ipp_jstate_t state)
{
    ippAddInteger(answer, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", FakePrintServer::job);
    ippAddInteger(answer, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", state);
    ippAddString(answer, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-state-reasons", nullptr, "none");
}

// The answers of a printer that takes every job.
void fillAsPrinter(ipp_op_t op, ipp_t* answer)
{
    // Create-Job reports the job as held and Send-Document reports it as pending. The state isn't
    // stored, so asking for the job's attributes gives pending at any time.
    switch (op) {
    case IPP_OP_CUPS_GET_DEFAULT:
    case IPP_OP_GET_PRINTER_ATTRIBUTES: addPrinter(answer); break;
    case IPP_OP_CREATE_JOB: addJob(answer, IPP_JSTATE_HELD); break;
    case IPP_OP_SEND_DOCUMENT:
    case IPP_OP_GET_JOB_ATTRIBUTES: addJob(answer, IPP_JSTATE_PENDING); break;
    default: break;
    }
}

}  // namespace

FakePrintServer::Reply FakePrintServer::Reply::answer(ipp_status_t status, std::function<void(ipp_t*)> fill)
{
    return {Act::Answer, status, std::move(fill), {}};
}

FakePrintServer::Reply FakePrintServer::Reply::raw(const QByteArray& bytes)
{
    return {Act::Bytes, IPP_STATUS_OK, {}, bytes};
}

FakePrintServer::Reply FakePrintServer::Reply::close()
{
    return {Act::Close, IPP_STATUS_OK, {}, {}};
}

FakePrintServer::Reply FakePrintServer::Reply::silent()
{
    return {Act::Silent, IPP_STATUS_OK, {}, {}};
}

FakePrintServer::FakePrintServer(std::map<ipp_op_t, Reply> replies) : replies_(std::move(replies))
{
    // Nothing is written to this pipe; closing its write end in the destructor makes its read end
    // ready in every thread's poll.
    EXPECT_EQ(::pipe(stop_), 0);
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 16), 0);
    // The port was left at 0, so bind let the system pick a free one; getsockname tells which, and
    // address() needs it.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

FakePrintServer::~FakePrintServer()
{
    ::close(stop_[1]);
    // The accept thread goes first because it alone adds to threads_ and connections_; once it has
    // ended, both can be walked without a lock. The descriptors are closed only after the threads
    // that use them have ended.
    acceptor_.join();
    for (std::thread& t : threads_)
        t.join();
    for (int fd : connections_)
        ::close(fd);
    ::close(listener_);
    ::close(stop_[0]);
}

QString FakePrintServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

std::vector<ipp_op_t> FakePrintServer::operations() const
{
    const std::lock_guard lock(mutex_);
    return operations_;
}

void FakePrintServer::acceptLoop()
{
    for (;;) {
        pollfd fds[] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || fds[1].revents)
            return;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0)
            return;
        connections_.push_back(fd);
        threads_.emplace_back([this, fd] { serve(fd); });
    }
}

void FakePrintServer::serve(int fd)
{
    QByteArray in;
    // More bytes from the client; false once it has closed or the server stops.
    const auto readMore = [&] {
        pollfd fds[] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || fds[1].revents)
            return false;
        char buffer[65536];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        in.append(buffer, n);
        return true;
    };
    for (;;) {
        qsizetype end;
        while ((end = in.indexOf("\r\n\r\n")) < 0) {
            if (!readMore())
                return;
        }
        const QByteArray headers = in.left(end).toLower();
        // What follows the headers stays in the buffer: the start of the body, or later the next
        // request on the same connection.
        in.remove(0, end + 4);
        qsizetype length = 0;
        if (const qsizetype at = headers.indexOf("content-length:"); at >= 0)
            length = headers.mid(at + 15, headers.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        // Such a client may hold its body back until it gets this interim reply, and the loop
        // below would wait for it.
        if (headers.contains("expect: 100-continue"))
            writeAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
        while (in.size() < length) {
            if (!readMore())
                return;
        }
        const QByteArray body = in.left(length);
        in.remove(0, length);
        // An IPP message starts with two version bytes, then the operation in two bytes, high byte
        // first: 0x00 0x05 gives 5, Create-Job. A body under 4 bytes counts as operation 0.
        const auto op = ipp_op_t(body.size() >= 4 ? (uchar(body[2]) << 8 | uchar(body[3])) : 0);
        {
            // Recorded before the reply goes out, so a client that has its answer finds the
            // operation in operations().
            const std::lock_guard lock(mutex_);
            operations_.push_back(op);
        }
        const auto found = replies_.find(op);
        const Reply reply = found == replies_.end() ? Reply::answer(IPP_STATUS_OK) : found->second;
        switch (reply.act) {
        case Reply::Act::Answer: {
            ipp_t* answer = ippNew();
            ippSetVersion(answer, 2, 0);
            ippSetStatusCode(answer, reply.status);
            // The client matches an answer to its request by this id, which bytes 4 to 7 of the
            // request hold.
            ippSetRequestId(answer, body.size() >= 8 ? int(qFromBigEndian<quint32>(body.constData() + 4)) : 1);
            ippAddString(answer, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
            ippAddString(answer, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr, "en");
            if (reply.fill)
                reply.fill(answer);
            else if (reply.status <= IPP_STATUS_OK_CONFLICTING)
                fillAsPrinter(op, answer);
            QByteArray encoded;
            ippWriteIO(&encoded, appendTo, 1, nullptr, answer);
            ippDelete(answer);
            writeAll(fd,
                     "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: "
                         + QByteArray::number(encoded.size()) + "\r\n\r\n" + encoded);
            break;
        }
        case Reply::Act::Bytes: writeAll(fd, reply.bytes); break;
        // The client sees the end of the connection, while the descriptor stays open for the
        // destructor to close.
        case Reply::Act::Close: ::shutdown(fd, SHUT_RDWR); return;
        case Reply::Act::Silent:
            while (readMore()) { }
            return;
        }
    }
}

}  // namespace testsupport
