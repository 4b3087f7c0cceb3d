/*
 * Implements a printer handle over one CUPS queue. Queries and job listings each open a
 * short-lived connection and read one IPP answer. A document keeps its own connection in document_
 * from startDocPrinter until endDocPrinter or the destructor; failed_ makes every write after a
 * failed one fail without waiting. Driver settings live in one file per queue: documentProperties
 * reads them, falling back to fresh settings built from the default paper, and setPrinterSettings
 * replaces them whole.
 */
#include "platform/cups/CupsPrinter.h"

#include <algorithm>

#include "platform/cups/CupsStatus.h"
#include "platform/ports/Files.h"

namespace qmx {

namespace {

// Only the first value is read; a missing attribute or value gives an empty string.
std::string textOf(ipp_attribute_t* attribute) {
    const char* s = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return s ? s : "";
}

}  // namespace

CupsPrinter::~CupsPrinter() {
    // A document still open when the handle goes away is finished, or cancelled if a write failed.
    if (document_) endDocPrinter();
}

bool CupsPrinter::query(CupsConnection& connection, const std::string& queue, PrinterInfo2& info) {
    auto response = connection.request(IPP_OP_GET_PRINTER_ATTRIBUTES, queue,
                                       {"printer-name", "printer-state", "printer-state-reasons", "printer-make-and-model",
                                        "device-uri", "queued-job-count"});
    if (!response) return false;
    ipp_t* r = response.get();
    const std::string deviceUri = textOf(ippFindAttribute(r, "device-uri", IPP_TAG_URI));
    info.printerName = fromUtf8(textOf(ippFindAttribute(r, "printer-name", IPP_TAG_NAME)));
    // An answer lacking printer-name falls back to the queue name that was asked for.
    if (info.printerName.empty()) info.printerName = fromUtf8(queue);
    info.driverName = fromUtf8(textOf(ippFindAttribute(r, "printer-make-and-model", IPP_TAG_TEXT)));
    info.portName = fromUtf8(deviceUri);
    info.networkHost = networkHostOf(deviceUri);
    info.status = printerStatusOf(ippGetInteger(ippFindAttribute(r, "printer-state", IPP_TAG_ENUM), 0),
                                  stringsOf(ippFindAttribute(r, "printer-state-reasons", IPP_TAG_KEYWORD)));
    // A negative or missing job count is clamped to 0.
    info.jobCount = static_cast<std::uint32_t>(std::max(0, ippGetInteger(ippFindAttribute(r, "queued-job-count", IPP_TAG_INTEGER), 0)));
    return true;
}

bool CupsPrinter::getPrinter(PrinterInfo2& info) {
    CupsConnection connection;
    return query(connection, queue_, info);
}

bool CupsPrinter::enumJobs(std::uint32_t firstJob, std::uint32_t count, std::vector<JobInfo2>& jobs) {
    CupsConnection connection;
    auto response = connection.request(IPP_OP_GET_JOBS, queue_,
                                       {"job-id", "job-name", "document-format", "job-state", "job-state-reasons",
                                        "job-impressions", "job-k-octets"});
    if (!response) return false;
    jobs.clear();
    // The answer holds one group of attributes per job, in queue order, each ended by a separator.
    std::vector<JobInfo2> all;
    JobInfo2 job;
    int state = 0;
    std::vector<std::string> reasons;
    // endJob closes the group gathered so far. A group with no job-id, such as the operation
    // attributes before the first job, is dropped. Every field is then reset for the next group.
    auto endJob = [&] {
        if (job.jobId != 0) {
            job.status = jobStatusOf(state, reasons);
            all.push_back(job);
        }
        job = {};
        state = 0;
        reasons.clear();
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response.get()); a; a = ippNextAttribute(response.get())) {
        // A separator has no name and the operation group has another tag; either one ends the
        // current job.
        if (ippGetGroupTag(a) != IPP_TAG_JOB || !ippGetName(a)) {
            endJob();
            continue;
        }
        const std::string_view name = ippGetName(a);
        if (name == "job-id") job.jobId = static_cast<std::uint32_t>(std::max(0, ippGetInteger(a, 0)));
        else if (name == "job-name") job.documentName = fromUtf8(textOf(a));
        else if (name == "document-format") {
            const std::string format = textOf(a);
            // CUPS' raw type is reported as "RAW"; any other MIME type is passed through as it is.
            job.dataType = format == CUPS_FORMAT_RAW ? u"RAW" : fromUtf8(format);
        } else if (name == "job-state") state = ippGetInteger(a, 0);
        else if (name == "job-state-reasons") reasons = stringsOf(a);
        else if (name == "job-impressions") job.totalPages = static_cast<std::uint32_t>(std::max(0, ippGetInteger(a, 0)));
        else if (name == "job-k-octets") job.size = static_cast<std::uint64_t>(std::max(0, ippGetInteger(a, 0))) * 1024;
    }
    endJob();
    // Paging is applied after every job has been read. With four jobs, firstJob 2 and count 3 give
    // jobs 2 and 3. A firstJob past the end gives an empty list but still returns true.
    for (std::size_t i = firstJob; i < all.size() && jobs.size() < count; ++i) jobs.push_back(std::move(all[i]));
    return true;
}

std::uint32_t CupsPrinter::startDocPrinter(const DocInfo1& doc) {
    if (document_) return 0;  // one document at a time
    auto connection = std::make_unique<CupsConnection>();
    if (!connection->ok()) return 0;
    const std::string title = toUtf8(doc.docName);
    // The deadline covers both creating the job and starting its document, and ends when the
    // function returns.
    CupsDeadline deadline(connection->http(), CupsConnection::requestSeconds);
    const int id = cupsCreateJob(connection->http(), queue_.c_str(), title.c_str(), 0, nullptr);
    if (id <= 0) {
        // Only a timeout is counted as unreachable; other refusals return 0 without a report.
        if (deadline.passed()) sayUnreachable();
        return 0;
    }
    // Raw documents go as they are (the printer reads the maintenance data itself); drawn pages
    // (PDF) are typed and filtered by the server for the queue's printer.
    const char* format = doc.dataType.empty() || doc.dataType == u"RAW" ? CUPS_FORMAT_RAW : CUPS_FORMAT_AUTO;
    if (cupsStartDocument(connection->http(), queue_.c_str(), id, title.c_str(), format, 1) != HTTP_STATUS_CONTINUE) {
        // The job just created is cancelled, so no empty job stays in the queue.
        cupsCancelJob2(connection->http(), queue_.c_str(), id, 0);
        return 0;
    }
    document_ = std::move(connection);
    jobId_ = id;
    // Each new document starts with a clean failure flag.
    failed_ = false;
    return static_cast<std::uint32_t>(id);
}

bool CupsPrinter::startPagePrinter() { return document_ != nullptr; }

bool CupsPrinter::writePrinter(const void* bytes, std::uint32_t size, std::uint32_t& written) {
    written = 0;
    // After one failed write the rest of the document cannot follow it: fail at once, do not wait again.
    if (!document_ || failed_) return false;
    // No deadline wraps the writes; they rely on the connection's ioSeconds timeout.
    if (cupsWriteRequestData(document_->http(), static_cast<const char*>(bytes), size) != HTTP_STATUS_CONTINUE) {
        failed_ = true;
        return false;
    }
    written = size;
    return true;
}

bool CupsPrinter::endPagePrinter() { return document_ != nullptr && !failed_; }

bool CupsPrinter::endDocPrinter() {
    if (!document_) return false;
    if (failed_) {
        abandonDocument();
        return false;
    }
    bool ok = false;
    {
        CupsDeadline deadline(document_->http(), CupsConnection::requestSeconds);
        // A finish cut short by the deadline counts as failed, whatever status was left.
        ok = cupsFinishDocument(document_->http(), queue_.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE && !deadline.passed();
        if (deadline.passed()) sayUnreachable();
    }
    // The connection is dropped whichever way the finish ended, so the handle can start another
    // document.
    document_.reset();
    jobId_ = 0;
    return ok;
}

void CupsPrinter::abandonDocument() {
    // The half-sent job is cancelled on a fresh connection: the document's own is mid-request.
    document_.reset();
    CupsConnection connection;
    if (connection.ok()) cupsCancelJob2(connection.http(), queue_.c_str(), jobId_, 0);
    jobId_ = 0;
}

wstring CupsPrinter::settingsPath(bool createFolder) const {
    // Queue names hold no "/" on a CUPS server; anything that could leave the folder is refused.
    if (queue_.empty() || queue_ == "." || queue_ == ".." || queue_.find('/') != std::string::npos) return {};
    Files& files = FilesPort::current();
    const wstring system = files.systemDirectory();
    if (createFolder) {
        // Each missing level is made, from the machine's Windows folder down.
        for (const wstring& level : {system.substr(0, system.rfind(u'/')), system, system + u"/spool", system + u"/spool/CUPS"})
            files.makeDirectory(level);
    }
    // For example, queue office gives SYSTEM/spool/CUPS/office.devmode.
    return system + u"/spool/CUPS/" + fromUtf8(queue_) + u".devmode";
}

PaperSize CupsPrinter::defaultPaper() const {
    CupsConnection connection;
    auto response = connection.request(IPP_OP_GET_PRINTER_ATTRIBUTES, queue_, {"media-default"});
    const std::string media = response ? textOf(ippFindAttribute(response.get(), "media-default", IPP_TAG_ZERO)) : "";
    // PWG sizes are in hundredths of a millimetre.
    if (pwg_media_t* size = media.empty() ? nullptr : pwgMediaForPWG(media.c_str()); size && size->width > 0 && size->length > 0)
        return {size->width / 10, size->length / 10};
    return paperA4;
}

std::int32_t CupsPrinter::documentProperties(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                                             std::uint32_t mode) {
    const wstring path = settingsPath(false);
    if (path.empty()) return -1;
    std::vector<std::uint8_t> stored;
    if (std::optional<std::string> file = FilesPort::current().readFile(path)) stored.assign(file->begin(), file->end());
    // A missing or malformed file gives fresh settings from the queue's default paper; these are
    // not saved here.
    if (!isDriverSettings(stored)) stored = makeDriverSettings(fromUtf8(queue_), defaultPaper());
    return answerDocumentProperties(stored, output, input, mode);
}

bool CupsPrinter::setPrinterSettings(std::span<const std::uint8_t> settings) {
    const wstring path = settingsPath(true);
    // Settings that fail isDriverSettings are refused, so the file only receives the recognised
    // shape.
    if (path.empty() || !isDriverSettings(settings)) return false;
    return FilesPort::current().writeFileAtomic(
        path, std::string_view(reinterpret_cast<const char*>(settings.data()), settings.size()));
}

bool CupsPrinter::forgetSettings() {
    const wstring path = settingsPath(false);
    Files& files = FilesPort::current();
    // An absent file counts as success; an unusable queue name counts as failure.
    return !path.empty() && (!files.fileExists(path) || files.deleteFile(path));
}

}  // namespace qmx
