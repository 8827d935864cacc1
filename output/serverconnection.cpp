// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "output/serverconnection.h"

#include <QCoreApplication>

#include <fcntl.h>

#include <cerrno>

namespace output {

namespace {

// How often a wait for the server looks at the clock and at the caller's cancel.
constexpr double waitSliceSeconds = 0.1;
// A document goes out in pieces, each of which the server must take within the bound.
constexpr qsizetype pieceBytes = 64 * 1024;

// Writes that block in the kernel would outlast any bound: CUPS waits for room between them.
void writeWithoutBlocking(http_t* http)
{
    // The flag is added to those already set, and a socket whose flags cannot be read is left as
    // it is.
    const int fd = httpGetFd(http);
    if (const int flags = fcntl(fd, F_GETFL); flags >= 0 && !(flags & O_NONBLOCK))
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace

bool failed(ipp_status_t status)
{
    // Success with ignored attributes or with conflicting ones still counts as success, so a
    // printer that drops an optional attribute does not fail the print.
    return status > IPP_STATUS_OK_CONFLICTING;
}

ServerConnection::ServerConnection(const PrintServer& server) : server_(server)
{
    // The address given, or the environment's read again: an earlier call on this thread keeps its own.
    const QByteArray address = server.address.toUtf8();
    // Has to come before cupsServer() and ippPort(), which read back what it set. An address
    // "printhost:8631" is split there into the host and port 8631.
    cupsSetServer(address.isEmpty() ? nullptr : address.constData());
    const char* host = cupsServer();
    const int port = ippPort();
    // A socket path stands alone in messages, as a port means nothing for it; a host is shown with
    // its port, as in "localhost:631".
    name_ = host[0] == '/' ? QString::fromUtf8(host) : QStringLiteral("%1:%2").arg(QString::fromUtf8(host)).arg(port);
    // The connect is held to the bound in milliseconds and polls the cancel flag itself, since
    // onWait() is not installed until there is a connection.
    http_ = httpConnect2(host, port, nullptr, AF_UNSPEC, cupsEncryption(), 1, int(server.bound.count()),
                         server.cancel->flag());
    // A cancelled connect also returns null, so the flag is looked at before the server is called
    // unreachable.
    if (!http_) {
        if (server.cancel->cancelled())
            unconnected_ = PrintFailure{PrintFailure::Kind::Cancelled,
                                        QCoreApplication::translate("Printing", "Printing was stopped.")};
        else
            unconnected_ = PrintFailure{
                PrintFailure::Kind::Unreachable,
                QCoreApplication::translate("Printing", "Cannot print: no print server can be reached at \"%1\".")
                    .arg(name_)};
        return;
    }
    // CUPS keeps this pointer for its callback, so the object must stay where it is while the
    // connection is open; the deleted copy operations help to ensure that.
    httpSetTimeout(http_, waitSliceSeconds, onWait, this);
}

ServerConnection::~ServerConnection()
{
    if (http_)
        httpClose(http_);
}

// Called by CUPS after each slice of waiting; 1 means wait on, 0 means give up. With a bound of
// 5000 ms and slices of 0.1 s, a silent server gets about 50 slices. The reason stays in stopped_
// for noAnswer() and is not reset, so later waits on this connection give up too.
int ServerConnection::onWait(http_t* http, void* self)
{
    auto* connection = static_cast<ServerConnection*>(self);
    if (connection->server_.cancel->cancelled())
        connection->stopped_ = Stop::Cancelled;
    // CUPS waits on after a line that is not HTTP; each request starts with a clean status.
    else if (httpGetStatus(http) == HTTP_STATUS_ERROR)
        connection->stopped_ = Stop::Garbled;
    else if (std::chrono::steady_clock::now() >= connection->deadline_)
        connection->stopped_ = Stop::Silent;
    return connection->stopped_ == Stop::No ? 1 : 0;
}

void ServerConnection::beginExchange()
{
    // Moves the deadline forward, so the bound limits one exchange and not the whole print.
    deadline_ = std::chrono::steady_clock::now() + server_.bound;
    // Repeated for each exchange because CUPS may have reconnected in between, and a new socket
    // would block again.
    writeWithoutBlocking(http_);
}

PrintFailure ServerConnection::noAnswer() const
{
    using Kind = PrintFailure::Kind;
    // The causes are tried from the most specific to the vaguest. The flag is read as well as
    // stopped_, because a call can fail without onWait() having seen the cancel.
    if (stopped_ == Stop::Cancelled || server_.cancel->cancelled())
        return {Kind::Cancelled, QCoreApplication::translate("Printing", "Printing was stopped.")};
    if (stopped_ == Stop::Garbled)
        return garbled();
    if (stopped_ == Stop::Silent)
        return {Kind::Silent,
                QCoreApplication::translate("Printing", "Cannot print: the print server \"%1\" does not answer.")
                    .arg(name_)};
    // HTTP errors, 400 and up, are told with number and text, such as "404 Not Found".
    if (const http_status_t status = httpGetStatus(http_); status >= HTTP_STATUS_BAD_REQUEST) {
        return {Kind::Refused,
                QCoreApplication::translate("Printing", "Cannot print: the print server \"%1\" says: %2")
                    .arg(name_, QStringLiteral("%1 %2").arg(int(status)).arg(QString::fromUtf8(httpStatus(status))))};
    }
    // These three errors mean that the other end has gone; anything else is reported as an answer
    // that was not understood.
    switch (httpError(http_)) {
    case EPIPE:
    case ECONNRESET:
    case ENOTCONN:
        return {Kind::Dropped,
                QCoreApplication::translate("Printing", "Cannot print: the print server \"%1\" closed the connection.")
                    .arg(name_)};
    default: return garbled();
    }
}

PrintFailure ServerConnection::garbled() const
{
    return {PrintFailure::Kind::Garbled,
            QCoreApplication::translate("Printing", "Cannot print: \"%1\" does not answer as a print server does.")
                .arg(name_)};
}

PrintFailure ServerConnection::refusal(const Ipp& answer, const QString& printer) const
{
    ipp_attribute_t* message = ippFindAttribute(answer.get(), "status-message", IPP_TAG_TEXT);
    const ipp_status_t status = ippGetStatusCode(answer.get());
    // The server's own message comes first, with CUPS's standard text for the status as the
    // fallback.
    const QString said = QString::fromUtf8(message ? ippGetString(message, 0, nullptr) : ippErrorString(status));
    if (printer.isEmpty())
        return {
            PrintFailure::Kind::Refused,
            QCoreApplication::translate("Printing", "Cannot print: the print server \"%1\" says: %2").arg(name_, said)};
    return {PrintFailure::Kind::Refused,
            QCoreApplication::translate("Printing", "Cannot print on the printer \"%1\": %2").arg(printer, said)};
}

// Takes ownership of the response. An IPP error status still counts as an answer here, so callers
// must test it with failed().
PrintResult<Ipp> ServerConnection::answer(ipp_t* response) const
{
    if (!response)
        return noAnswer();
    return Ipp(response);
}

PrintResult<Ipp> ServerConnection::call(ipp_t* request, const QString& resource)
{
    beginExchange();
    // cupsDoRequest() frees the request itself, so nothing here may own or reuse it.
    return answer(cupsDoRequest(http_, request, resource.toUtf8().constData()));
}

PrintResult<Ipp> ServerConnection::call(ipp_t* request, const QString& resource, const QByteArray& document)
{
    // cupsSendRequest() does not free the request, unlike cupsDoRequest(), so it is owned here and
    // released on every return.
    const Ipp owned(request);
    const QByteArray path = resource.toUtf8();
    beginExchange();
    // The length announced covers the request and the document, and the pieces written below must
    // add up to it.
    http_status_t status
        = cupsSendRequest(http_, request, path.constData(), ippLength(request) + size_t(document.size()));
    // A document of 150000 bytes goes out as 65536, 65536 and 18928. An empty one skips the loop,
    // and any status but "continue" ends it.
    for (qsizetype at = 0; status == HTTP_STATUS_CONTINUE && at < document.size(); at += pieceBytes) {
        beginExchange();
        status = cupsWriteRequestData(http_, document.constData() + at,
                                      size_t(std::min(pieceBytes, document.size() - at)));
    }
    if (status != HTTP_STATUS_CONTINUE)
        return noAnswer();
    // The server gets a fresh bound to work on the complete document before it answers.
    beginExchange();
    return answer(cupsGetResponse(http_, path.constData()));
}

}  // namespace output
