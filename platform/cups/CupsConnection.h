#pragma once
// One connection to the CUPS server (CUPS_SERVER / client.conf decide which), with bounded waits:
// connecting gives up after connectSeconds, and any request whose peer stays silent for
// ioSeconds fails instead of hanging.
#include <cups/cups.h>

#include <memory>
#include <string>
#include <vector>

namespace qmx {

class CupsConnection {
public:
    static constexpr int connectSeconds = 10;
    static constexpr int ioSeconds = 30;

    CupsConnection();
    // The server connected to, as a person names it: "HOST:PORT", or the path of a local socket.
    static std::string serverName();
    bool ok() const { return http_ != nullptr; }
    http_t* http() const { return http_.get(); }

    // Sends an IPP request about `printer` (its queue name) with the attributes asked for; the
    // answer, or null when the server could not be asked or refused.
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> request(ipp_op_t operation, const std::string& printer,
                                                     const std::vector<const char*>& attributes);

private:
    std::unique_ptr<http_t, void (*)(http_t*)> http_;
};

// "ipp://localhost/printers/NAME" as the server expects it.
std::string printerUri(const std::string& printer);
// The text values of an attribute (empty when it is missing).
std::vector<std::string> stringsOf(ipp_attribute_t* attribute);

}  // namespace qmx
