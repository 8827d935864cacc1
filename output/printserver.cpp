// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "output/printserver.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QSizeF>

#include <cups/cups.h>

#include <memory>

namespace output {

namespace {

// How long the server may stay silent, while connecting and while answering.
constexpr int connectMilliseconds = 5000;
constexpr double answerSeconds = 5.0;

// One connection to the print server of the environment (CUPS_SERVER, client.conf or the
// local scheduler), giving up on a silent server.
class ServerConnection {
public:
    ServerConnection()
    {
        // Read the server from the environment again: an earlier call on this thread keeps its own.
        cupsSetServer(nullptr);
        const char* host = cupsServer();
        name_ = host[0] == '/' ? QString::fromUtf8(host)
                               : QStringLiteral("%1:%2").arg(QString::fromUtf8(host)).arg(ippPort());
        int cancel = 0;
        http_ = httpConnect2(host, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectMilliseconds, &cancel);
        if (!http_) {
            failure_ = QCoreApplication::translate("Printing", "Cannot print: no print server can be reached at \"%1\".")
                           .arg(name_);
            return;
        }
        httpSetTimeout(http_, answerSeconds, giveUp, this);
    }
    ~ServerConnection()
    {
        if (http_)
            httpClose(http_);
    }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    http_t* http() const { return http_; }
    // Why the connection failed; empty while it works.
    QString failure() const { return failure_; }

    // Why the last request failed, in a sentence that names the server or the printer.
    QString requestFailure(const QString& printer) const
    {
        if (silent_)
            return QCoreApplication::translate("Printing", "Cannot print: the print server \"%1\" does not answer.")
                .arg(name_);
        const QString said = QString::fromUtf8(cupsLastErrorString());
        if (printer.isEmpty())
            return QCoreApplication::translate("Printing", "Cannot print: the print server \"%1\" says: %2")
                .arg(name_, said);
        return QCoreApplication::translate("Printing", "Cannot print on the printer \"%1\": %2").arg(printer, said);
    }
    QString name() const { return name_; }
    bool silent() const { return silent_; }

private:
    static int giveUp(http_t*, void* self)
    {
        static_cast<ServerConnection*>(self)->silent_ = true;
        return 0;
    }

    http_t* http_ = nullptr;
    QString name_;
    QString failure_;
    bool silent_ = false;
};

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, InfoDeleter>;

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

bool failed(ipp_status_t status)
{
    return status > IPP_STATUS_OK_CONFLICTING;
}

// Why the printer takes no jobs, or an empty string when it does.
QString refusal(const ServerConnection& server, cups_dest_t* dest)
{
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    char assembled[HTTP_MAX_URI];
    if (!uri) {
        httpAssembleURIf(HTTP_URI_CODING_ALL, assembled, sizeof assembled, "ipp", nullptr, "localhost", ippPort(),
                         "/printers/%s", dest->name);
        uri = assembled;
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const Ipp answer(cupsDoRequest(server.http(), request, "/"));
    const QString printer = QString::fromUtf8(dest->name);
    if (!answer || failed(cupsLastError()))
        return server.requestFailure(printer);
    ipp_attribute_t* accepting = ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (!accepting || ippGetBoolean(accepting, 0))
        return {};
    ipp_attribute_t* message = ippFindAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT);
    const QString why = message ? QString::fromUtf8(ippGetString(message, 0, nullptr)) : QString();
    return QCoreApplication::translate("Printing", "Cannot print: the printer \"%1\" is not accepting jobs%2.")
        .arg(printer, why.isEmpty() ? QString() : QCoreApplication::translate("Printing", " (%1)").arg(why));
}

QPageLayout sheetOf(const ServerConnection& server, cups_dest_t* dest)
{
    const DestInfo info(cupsCopyDestInfo(server.http(), dest));
    // The queue's own default paper: cupsGetDestMediaDefault may answer Letter where the queue
    // says A4.
    ipp_attribute_t* media = info ? cupsFindDestDefault(server.http(), dest, info.get(), "media") : nullptr;
    const char* name = media ? ippGetString(media, 0, nullptr) : nullptr;
    cups_size_t size;
    if (!name || !cupsGetDestMediaByName(server.http(), dest, info.get(), name, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // CUPS gives lengths in hundredths of a millimetre.
    const auto mm = [](int v) { return v / 100.0; };
    return QPageLayout(QPageSize(QSizeF(mm(size.width), mm(size.length)), QPageSize::Millimeter),
                       QPageLayout::Portrait, QMarginsF(mm(size.left), mm(size.top), mm(size.right), mm(size.bottom)),
                       QPageLayout::Millimeter);
}

}  // namespace

PrinterLookup lookUpDefaultPrinter()
{
    const ServerConnection server;
    if (!server.http())
        return {{}, {}, server.failure()};
    const Dest dest(cupsGetNamedDest(server.http(), nullptr, nullptr));
    if (!dest) {
        if (!server.silent() && (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND || !failed(cupsLastError()))) {
            return {{}, {}, QCoreApplication::translate("Printing", "No printer is set up: the print server \"%1\" has no "
                                                                    "default printer.").arg(server.name())};
        }
        return {{}, {}, server.requestFailure({})};
    }
    const QString printer = QString::fromUtf8(dest->name);
    if (const QString refused = refusal(server, dest.get()); !refused.isEmpty())
        return {printer, {}, refused};
    return {printer, sheetOf(server, dest.get()), {}};
}

PrintOutcome submitPdf(const QString& printer, const QByteArray& pdf, const QString& title)
{
    const ServerConnection server;
    if (!server.http())
        return {printer, 0, server.failure()};
    const Dest dest(cupsGetNamedDest(server.http(), printer.toUtf8().constData(), nullptr));
    const DestInfo info(dest ? cupsCopyDestInfo(server.http(), dest.get()) : nullptr);
    if (!info)
        return {printer, 0, server.requestFailure(printer)};
    int job = 0;
    if (failed(cupsCreateDestJob(server.http(), dest.get(), info.get(), &job, title.toUtf8().constData(), 0, nullptr))
        || job <= 0)
        return {printer, 0, server.requestFailure(printer)};
    const bool sent =
        cupsStartDestDocument(server.http(), dest.get(), info.get(), job, "page.pdf", CUPS_FORMAT_PDF, 0, nullptr, 1)
            == HTTP_STATUS_CONTINUE
        && cupsWriteRequestData(server.http(), pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE
        && !failed(cupsFinishDestDocument(server.http(), dest.get(), info.get()));
    if (!sent) {
        const QString why = server.requestFailure(printer);
        // A half-sent job is taken back, where the server still listens.
        if (!server.silent())
            cupsCancelDestJob(server.http(), dest.get(), job);
        return {printer, 0, why};
    }
    return {printer, job, {}};
}

}  // namespace output
