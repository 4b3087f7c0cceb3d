/*
 * Opens a CUPS connection and sends IPP requests over it with bounded waits. The connection's
 * timeout callback gives up on a silent socket, and a CupsDeadline watcher thread shuts the socket
 * down once a whole request has taken too long. Each time the server gives no answer,
 * sayUnreachable adds one to a process-wide counter and reports it on the diagnostics stream.
 * request keeps that case apart from an error status the server sent back.
 */
#include "platform/cups/CupsConnection.h"

#include <sys/socket.h>

#include <atomic>
#include <chrono>

#include "platform/ports/Diagnostics.h"

namespace qmx {

namespace {

// Requests the server did not answer, in this process.
std::atomic<unsigned> unanswered{0};

// Called by libcups when a request has waited ioSeconds: 0 gives up.
int giveUp(http_t*, void*) { return 0; }

}  // namespace

CupsConnection::CupsConnection()
    : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectSeconds * 1000, nullptr),
            httpClose) {
    if (http_) {
        // After ioSeconds (30) with no data, libcups calls giveUp, which returns 0 so the wait
        // ends in an error.
        httpSetTimeout(http_.get(), ioSeconds, giveUp, nullptr);
        return;
    }
    sayUnreachable();
}

void sayUnreachable() {
    ++unanswered;
    diagErr("CUPS server %s cannot be reached\n", CupsConnection::serverName());
}

unsigned unansweredRequests() { return unanswered.load(); }

std::string CupsConnection::serverName() {
    const char* server = cupsServer();
    if (server[0] == '/') return server;  // a local domain socket
    // For example, host print with port 631 gives "print:631".
    return std::string(server) + ":" + std::to_string(ippPort());
}

bool CupsConnection::answers() {
    if (!http_) return false;
    ipp_t* req = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = nullptr;
    {
        // The deadline is scoped to the request alone, so its watcher is joined before the
        // response is looked at.
        CupsDeadline deadline(http_.get(), connectSeconds);
        response = cupsDoRequest(http_.get(), req, "/");
    }
    // Any answer counts, "no default printer" too.
    if (response) {
        ippDelete(response);
        return true;
    }
    sayUnreachable();
    return false;
}

// The watcher waits up to `seconds` for the destructor to set done_. Otherwise it marks the
// deadline passed and shuts the socket down every 100 ms until done_. httpGetFd is read anew each
// round, so the current descriptor is the one shut.
CupsDeadline::CupsDeadline(http_t* http, int seconds)
    : watcher_([this, http, seconds] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (wake_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) return;
          passed_ = true;
          while (!done_) {
              ::shutdown(httpGetFd(http), SHUT_RDWR);
              wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
          }
      }) {}

// done_ is set under the lock before notifying, so the watcher cannot miss the wake-up. join then
// waits until the thread stops touching the socket, which must still be open.
CupsDeadline::~CupsDeadline() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    wake_.notify_one();
    watcher_.join();
}

bool CupsDeadline::passed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return passed_;
}

std::unique_ptr<ipp_t, void (*)(ipp_t*)> CupsConnection::request(ipp_op_t operation, const std::string& printer,
                                                                  const std::vector<const char*>& attributes) {
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> none(nullptr, ippDelete);
    if (!http_) return none;
    ipp_t* req = ippNewRequest(operation);
    if (!printer.empty())
        ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(printer).c_str());
    ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (operation == IPP_OP_GET_JOBS)
        ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    if (!attributes.empty())
        ippAddStrings(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(attributes.size()),
                      nullptr, attributes.data());
    CupsDeadline deadline(http_.get(), requestSeconds);
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(cupsDoRequest(http_.get(), req, "/"), ippDelete);
    // A null response means no IPP answer arrived when the deadline passed or when the last status
    // is still a success. That case is counted as unreachable.
    if (!response && (deadline.passed() || cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)) {
        // No answer at all: there is no status of the server's to tell.
        sayUnreachable();
        return none;
    }
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // A missing queue is not reported here; the caller just gets null.
        if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) diagErr("CUPS: %s\n", cupsLastErrorString());
        return none;
    }
    return response;
}

std::string printerUri(const std::string& printer) {
    char uri[HTTP_MAX_URI];
    // HTTP_URI_CODING_ALL has libcups encode the queue name within the resource path. The host is
    // always localhost, with the configured IPP port.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.c_str());
    return uri;
}

std::vector<std::string> stringsOf(ipp_attribute_t* attribute) {
    std::vector<std::string> values;
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i)
        if (const char* s = ippGetString(attribute, i, nullptr)) values.emplace_back(s);
    return values;
}

}  // namespace qmx
