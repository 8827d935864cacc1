// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "output/printserver.h"

#include "output/serverconnection.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QSizeF>

#include <cups/cups.h>

#include <memory>

namespace output {

namespace {

using Kind = PrintFailure::Kind;

struct DestDeleter {
    // cupsFreeDests() takes a count and an array, so the single destination from
    // cupsGetNamedDest() is passed as an array of one. Its name and options go with it, so
    // anything still needed must be copied out first.
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

// Where requests about the printer go on the server: the path of its URI.
QString resourceOf(const QString& uri)
{
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    // Statuses below HTTP_URI_STATUS_OK are errors, such as a malformed URI or a part too long for
    // its buffer, and fall back to the root path. Statuses above it are mere warnings, for
    // instance an unknown scheme, and the parsed path is still used.
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.toUtf8().constData(), scheme, sizeof scheme, user, sizeof user, host,
                        sizeof host, &port, resource, sizeof resource)
        < HTTP_URI_STATUS_OK)
        return QStringLiteral("/");
    return QString::fromUtf8(resource);
}

// Builds the part common to the requests here. The caller gets a bare pointer and must hand it to
// ServerConnection::call(), which takes it over.
ipp_t* printerRequest(ipp_op_t op, const Printer& printer)
{
    // ippNewRequest() already puts in the charset and language, which IPP wants first; the
    // printer's URI, the target of the operation, has to follow them directly.
    ipp_t* request = ippNewRequest(op);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printer.uri.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// A job is addressed by its printer's URI and its id together, so the id goes in right after what
// printerRequest() adds.
ipp_t* jobRequest(ipp_op_t op, const Printer& printer, int job)
{
    ipp_t* request = printerRequest(op, printer);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    return request;
}

// The printer's default paper and its printable area, from its media-col-default; A4 without
// margins where the printer names none.
QPageLayout sheetOf(ipp_t* attributes)
{
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // The paper size is nested: media-col-default holds media-size, which holds the two
    // dimensions. Each lookup passes null on when its level is missing, so an incomplete answer
    // ends as lengths of 0 and not as a crash.
    ipp_attribute_t* media = ippFindAttribute(attributes, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    ipp_t* col = media ? ippGetCollection(media, 0) : nullptr;
    ipp_attribute_t* size = col ? ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t* dimensions = size ? ippGetCollection(size, 0) : nullptr;
    // A value of 21000 comes back as 210.0, the width of A4 in millimetres. A missing collection
    // and a missing attribute both give the fallback.
    const auto length = [](ipp_t* in, const char* name, double absent) {
        ipp_attribute_t* a = in ? ippFindAttribute(in, name, IPP_TAG_INTEGER) : nullptr;
        // CUPS gives lengths in hundredths of a millimetre.
        return a ? ippGetInteger(a, 0) / 100.0 : absent;
    };
    // Dimensions the printer leaves out become 0, which the check below turns into A4.
    const QSizeF paper(length(dimensions, "x-dimension", 0), length(dimensions, "y-dimension", 0));
    // A printer that names no margins prints to the edges.
    const QMarginsF margins(length(col, "media-left-margin", 0), length(col, "media-top-margin", 0),
                            length(col, "media-right-margin", 0), length(col, "media-bottom-margin", 0));
    // Margins that meet are refused as well as those that cross: on paper 210 wide, 105 left and
    // 105 right leave nothing to print on. One bad value discards the whole answer, so paper and
    // margins always come from the same source.
    if (paper.width() <= 0 || paper.height() <= 0 || margins.left() < 0 || margins.top() < 0 || margins.right() < 0
        || margins.bottom() < 0 || margins.left() + margins.right() >= paper.width()
        || margins.top() + margins.bottom() >= paper.height())
        return a4;
    return QPageLayout(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

// The printer's paper, once it is known to accept jobs.
PrintResult<Printer> checked(ServerConnection& server, Printer printer)
{
    // Runs on the connection that found the printer. The printer arrives by value with its name
    // and URI set, and is returned with its sheet filled in once the checks have passed.
    ipp_t* request = printerRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, printer);
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state-message", "media-col-default"};
    // The count of 3 has to match the array above. sheetOf() depends on media-col-default being
    // asked for here.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    const PrintResult<Ipp> answer = server.call(request, resourceOf(printer.uri));
    // Two different failures are told apart: no usable answer at all, and an answer whose status
    // is an error, which refusal() puts in the server's own words.
    if (!answer.ok())
        return answer.failure();
    // Borrowed from the answer, which owns the whole message, so the attributes found below are
    // valid just as long as the answer lives.
    ipp_t* attributes = answer.value().get();
    if (failed(ippGetStatusCode(attributes)))
        return server.refusal(answer.value(), printer.name);
    ipp_attribute_t* accepting = ippFindAttribute(attributes, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // An explicit "false" is needed to turn the printer down; one that does not report the
    // attribute is taken as accepting.
    if (accepting && !ippGetBoolean(accepting, 0)) {
        ipp_attribute_t* message = ippFindAttribute(attributes, "printer-state-message", IPP_TAG_TEXT);
        const QString why = message ? QString::fromUtf8(ippGetString(message, 0, nullptr)) : QString();
        return PrintFailure{
            Kind::NotAccepting,
            QCoreApplication::translate("Printing", "Cannot print: the printer \"%1\" is not accepting jobs%2.")
                .arg(printer.name,
                     why.isEmpty() ? QString() : QCoreApplication::translate("Printing", " (%1)").arg(why))};
    }
    printer.sheet = sheetOf(attributes);
    return printer;
}

// Takes back a job the server did not get whole, on a connection of its own: the one that
// failed may be in any state. Where the server no longer answers the job stays.
void cancelJob(const PrintServer& where, const Printer& printer, int job)
{
    ServerConnection server(where);
    // The result is dropped on purpose: the caller already has a failure to report, and this is a
    // best effort. The connection shares the cancel flag of the first one.
    if (!server.unconnected())
        server.call(jobRequest(IPP_OP_CANCEL_JOB, printer, job), QStringLiteral("/jobs"));
}

// Whether the job the server said it took is still there: not taken back, not waiting for more of
// its document.
std::optional<PrintFailure> lost(ServerConnection& server, const Printer& printer, int job)
{
    // Asked after the document went out, since a good answer to Send-Document alone does not show
    // that the job survived.
    ipp_t* request = jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, printer, job);
    static const char* const wanted[] = {"job-state", "job-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const PrintResult<Ipp> answer = server.call(request, QStringLiteral("/jobs"));
    if (!answer.ok())
        return answer.failure();
    ipp_t* attributes = answer.value().get();
    if (failed(ippGetStatusCode(attributes)))
        return server.refusal(answer.value(), printer.name);
    ipp_attribute_t* state = ippFindAttribute(attributes, "job-state", IPP_TAG_ENUM);
    ipp_attribute_t* reasons = ippFindAttribute(attributes, "job-state-reasons", IPP_TAG_KEYWORD);
    // "job-incoming" means the server still expects document data, so the job is incomplete
    // whatever its state says.
    const bool incoming = reasons && ippContainsString(reasons, "job-incoming");
    if (!state)
        return server.garbled();
    const auto jobState = ipp_jstate_t(ippGetInteger(state, 0));
    // Other states pass, including a job that has already been completed by the time this asks.
    if (jobState == IPP_JSTATE_CANCELED || jobState == IPP_JSTATE_ABORTED || incoming) {
        return PrintFailure{
            Kind::Lost,
            QCoreApplication::translate("Printing",
                                        "Cannot print on the printer \"%1\": the print server did not keep job %2 "
                                        "whole (it is %3).")
                .arg(printer.name)
                .arg(job)
                .arg(QString::fromUtf8(ippEnumString("job-state", jobState)))};
    }
    return std::nullopt;
}

// A job made and its document sent on one connection: the job's id once the server made one,
// and what went wrong, if anything.
struct Attempt {
    // 0 means no job was made, and submitPdf() then has nothing to take back.
    int job = 0;
    std::optional<PrintFailure> failure;
};

// Goes through Create-Job, Send-Document and a check with lost(), stopping at the first step that
// fails. Failures before the id is known return job 0; later ones carry the id so that submitPdf()
// can cancel the job.
Attempt sendJob(const PrintServer& where, const Printer& printer, const QByteArray& pdf, const QString& title)
{
    ServerConnection server(where);
    if (server.unconnected())
        return {0, *server.unconnected()};
    const QString resource = resourceOf(printer.uri);
    ipp_t* create = printerRequest(IPP_OP_CREATE_JOB, printer);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.toUtf8().constData());
    const PrintResult<Ipp> created = server.call(create, resource);
    if (!created.ok())
        return {0, created.failure()};
    if (failed(ippGetStatusCode(created.value().get())))
        return {0, server.refusal(created.value(), printer.name)};
    ipp_attribute_t* id = ippFindAttribute(created.value().get(), "job-id", IPP_TAG_INTEGER);
    // IPP job ids start at 1, so a missing id read as 0 and a negative one are both treated as an
    // answer that makes no sense.
    const int job = id ? ippGetInteger(id, 0) : 0;
    if (job <= 0)
        return {0, server.garbled()};

    ipp_t* send = jobRequest(IPP_OP_SEND_DOCUMENT, printer, job);
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, "page.pdf");
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    // Closes the job. Without it the server would go on waiting for further documents.
    ippAddBoolean(send, IPP_TAG_OPERATION, "last-document", 1);
    const PrintResult<Ipp> sent = server.call(send, resource, pdf);
    if (!sent.ok())
        return {job, sent.failure()};
    if (failed(ippGetStatusCode(sent.value().get())))
        return {job, server.refusal(sent.value(), printer.name)};
    // No failure from lost() leaves the optional empty, which is what submitPdf() takes as
    // success.
    return {job, lost(server, printer, job)};
}

}  // namespace

// Finds the default destination, works out a URI for it and passes both to checked() on the same
// connection, so the printer returned has answered and accepts jobs.
PrintResult<Printer> lookUpDefaultPrinter(const PrintServer& where)
{
    ServerConnection server(where);
    if (server.unconnected())
        return *server.unconnected();
    // The default as CUPS finds it: PRINTER or LPDEST, the lpoptions files, then the server's.
    server.beginExchange();
    const Dest dest(cupsGetNamedDest(server.http(), nullptr, nullptr));
    if (!dest) {
        // A null destination can mean that there is no default or that the exchange broke down.
        // The HTTP status decides which of the two is reported.
        if (httpGetStatus(server.http()) != HTTP_STATUS_OK)
            return server.noAnswer();
        return PrintFailure{Kind::NoPrinter,
                            QCoreApplication::translate(
                                "Printing", "No printer is set up: the print server \"%1\" has no default printer.")
                                .arg(server.name())};
    }
    Printer printer;
    printer.name = QString::fromUtf8(dest->name);
    if (const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options)) {
        printer.uri = QString::fromUtf8(uri);
    } else {
        char assembled[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, assembled, sizeof assembled, "ipp", nullptr, "localhost", ippPort(),
                         "/printers/%s", dest->name);
        printer.uri = QString::fromUtf8(assembled);
    }
    return checked(server, printer);
}

// Reports the first failure even when the job is then cancelled; how the cancelling went does not
// change the result.
PrintResult<Job> submitPdf(const PrintServer& where, const Printer& printer, const QByteArray& pdf,
                           const QString& title)
{
    const Attempt attempt = sendJob(where, printer, pdf, title);
    if (!attempt.failure)
        return Job{printer.name, attempt.job};
    // A window that closes does not wait for the server to take the job back.
    if (attempt.job > 0 && attempt.failure->kind != Kind::Cancelled)
        cancelJob(where, printer, attempt.job);
    return *attempt.failure;
}

}  // namespace output
