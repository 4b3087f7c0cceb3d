#pragma once
// One connection to the CUPS server (CUPS_SERVER / client.conf decide which), with bounded waits:
// connecting gives up after connectSeconds, and a request not answered whole within
// requestSeconds fails instead of hanging, however slowly the server sends.
#include <cups/cups.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

namespace qmx {

class CupsConnection {
public:
    static constexpr int connectSeconds = 10;
    static constexpr int ioSeconds = 30;
    static constexpr int requestSeconds = 30;

    CupsConnection();
    // The server connected to, as a person names it: "HOST:PORT", or the path of a local socket.
    static std::string serverName();
    bool ok() const { return http_ != nullptr; }
    // Whether the server answers a request within connectSeconds (a server that takes the
    // connection and says nothing, or trickles, does not); says so when it does not.
    bool answers();
    http_t* http() const { return http_.get(); }

    // Sends an IPP request about `printer` (its queue name) with the attributes asked for; the
    // answer, or null when the server could not be asked or refused.
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> request(ipp_op_t operation, const std::string& printer,
                                                     const std::vector<const char*>& attributes);

private:
    std::unique_ptr<http_t, void (*)(http_t*)> http_;
};

// A deadline for what a connection is waiting on: once it passes, the connection's socket is shut
// down (and again, should libcups connect anew), so the call waiting on it fails at once.
class CupsDeadline {
public:
    CupsDeadline(http_t* http, int seconds);
    ~CupsDeadline();
    CupsDeadline(const CupsDeadline&) = delete;
    CupsDeadline& operator=(const CupsDeadline&) = delete;
    bool passed() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool passed_ = false;
    std::thread watcher_;
};

// Says that the server cannot be reached (on the diagnostics' error stream).
void sayUnreachable();
// How many times this process has found the server not answering, so a caller can tell whether
// a failed call of its own was one of them.
unsigned unansweredRequests();

// "ipp://localhost/printers/NAME" as the server expects it.
std::string printerUri(const std::string& printer);
// The text values of an attribute (empty when it is missing).
std::vector<std::string> stringsOf(ipp_attribute_t* attribute);

}  // namespace qmx
