/*
 * Adds and removes queues on the CUPS server over IPP, after checking the queue name and opening a
 * connection. Adding takes two requests: CUPS-Add-Modify-Printer with the device URI and the PPD,
 * written to a temporary file and sent as the request's document, then a second one that sets the
 * queue accepting jobs and idle. Removing sends CUPS-Delete-Printer and then drops the queue's
 * kept driver settings through CupsPrinter. Each request carries the queue's printer URI and the
 * CUPS user, and each answer is judged by libcups' last error, not by the response's contents.
 */
#include "platform/cups/CupsQueueAdmin.h"

#include <memory>

#include "platform/cups/CupsConnection.h"
#include "platform/cups/CupsPrinter.h"
#include "platform/ports/Files.h"

namespace qmx {

namespace {

// What the server accepts as a queue name: printable, no blank, "/", "#", "\\" or quote, at most 127 bytes.
bool isQueueName(const std::string& name) {
    // Counts bytes, so UTF-8 text passes: each byte from 0x80 up is above the blank and is not
    // 0x7F. "Office 2" fails on its blank, and "a/b" fails on its slash.
    if (name.empty() || name.size() > 127) return false;
    for (unsigned char c : name)
        if (c <= ' ' || c == 0x7F || c == '/' || c == '#' || c == '\\' || c == '\'' || c == '"') return false;
    return true;
}

QueueChange failure(std::string message) { return {false, std::move(message)}; }

QueueChange answerOf(ipp_t* response) {
    ippDelete(response);
    // The response is freed before it is judged. A status up to IPP_STATUS_OK_EVENTS_COMPLETE lies
    // in IPP's successful range.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {true, {}};
    // When libcups gives no message text, "refused" is used instead.
    return failure(cupsLastErrorString() ? cupsLastErrorString() : "refused");
}

ipp_t* requestFor(ipp_op_t operation, const std::string& name) {
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(name).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

}  // namespace

QueueChange CupsQueueAdmin::addQueue(const std::string& name, const std::string& deviceUri, const std::string& ppd) {
    if (!isQueueName(name)) return failure("a queue name is printable text without blanks, /, #, \\ or quotes");
    CupsConnection server;
    if (!server.ok()) return failure("the CUPS server " + CupsConnection::serverName() + " cannot be reached");
    // The PPD goes as the request's document, from a file of our own in the temporary folder.
    Files& files = FilesPort::current();
    const wstring ppdFile = files.createTempFile(files.tempDirectory(), u"ppd");
    // An empty path means the temporary file was never made. Otherwise the file exists, and it is
    // deleted when the write fails.
    if (ppdFile.empty() || !files.writeFileAtomic(ppdFile, ppd)) {
        if (!ppdFile.empty()) files.deleteFile(ppdFile);
        return failure("the printer description cannot be written to the temporary folder");
    }
    ipp_t* request = requestFor(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, deviceUri.c_str());
    QueueChange change = answerOf(cupsDoFileRequest(server.http(), request, "/admin/", toUtf8(ppdFile).c_str()));
    // Deleted whether the server accepted the request or not.
    files.deleteFile(ppdFile);
    // The queue is enabled only once the server has taken the queue and its PPD.
    if (!change.done) return change;
    // Enabled and accepting jobs, as lpadmin -E makes it.
    request = requestFor(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    return answerOf(cupsDoRequest(server.http(), request, "/admin/"));
}

QueueChange CupsQueueAdmin::removeQueue(const std::string& name) {
    if (!isQueueName(name)) return failure("a queue name is printable text without blanks, /, #, \\ or quotes");
    CupsConnection server;
    if (!server.ok()) return failure("the CUPS server " + CupsConnection::serverName() + " cannot be reached");
    QueueChange change = answerOf(cupsDoRequest(server.http(), requestFor(IPP_OP_CUPS_DELETE_PRINTER, name), "/admin/"));
    // The queue is already gone on the server here, yet a failure to drop its settings is still
    // reported as the result.
    if (change.done && !CupsPrinter(name).forgetSettings()) return failure("its driver settings in the machine cannot be deleted");
    return change;
}

}  // namespace qmx
