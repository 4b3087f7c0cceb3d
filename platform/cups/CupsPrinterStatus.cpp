/*
 * Answers printer-status queries with IPP Get-Printer-Attributes, sent either through the local
 * CUPS server for a queue name or straight to a printer's ipp or ipps address. Both paths end in
 * ask, which sends one fixed list of status attributes. On success ask copies the answer through
 * readAttributes; otherwise it sorts the failure into an outcome and adds the library's message.
 * The result also carries the host asked and how long a wait could last, so a caller can describe
 * a failure.
 */
#include "platform/cups/CupsPrinterStatus.h"

#include <cerrno>
#include <iterator>
#include <string_view>
#include <memory>

#include "platform/cups/CupsConnection.h"

namespace qmx {

namespace {

// No printer has more supplies than this; a longer list is cut here.
constexpr int maxValues = 64;

const char* const statusAttributes[] = {"printer-supply", "printer-supply-description", "marker-levels", "marker-names",
                                        "marker-colors", "marker-types", "printer-state", "printer-state-reasons",
                                        "printer-state-message"};

// Passed to httpSetTimeout: returning 0 ends a wait once ioSeconds pass with no data.
int giveUp(http_t*, void*) { return 0; }

std::vector<std::string> textsOf(ipp_t* response, const char* name) {
    std::vector<std::string> values;
    ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_ZERO);
    for (int i = 0; a && i < ippGetCount(a) && i < maxValues; ++i) {
        // Octet-string values are copied by their length, since they need not end in a NUL. Other
        // types go through ippGetString, where a null value becomes an empty entry so the index of
        // each value is kept.
        if (ippGetValueTag(a) == IPP_TAG_STRING) {
            int size = 0;
            const void* bytes = ippGetOctetString(a, i, &size);
            values.emplace_back(bytes ? static_cast<const char*>(bytes) : "", bytes ? static_cast<std::size_t>(size) : 0);
        } else {
            const char* s = ippGetString(a, i, nullptr);
            values.emplace_back(s ? s : "");
        }
    }
    return values;
}

}  // namespace

void CupsPrinterStatus::readAttributes(ipp_t* response, IppPrinterAttributes& out) {
    // The output is cleared first, so nothing from an earlier answer survives an attribute missing
    // from this one.
    out = {};
    out.supplies = textsOf(response, "printer-supply");
    out.supplyDescriptions = textsOf(response, "printer-supply-description");
    if (ipp_attribute_t* levels = ippFindAttribute(response, "marker-levels", IPP_TAG_INTEGER))
        for (int i = 0; i < ippGetCount(levels) && i < maxValues; ++i) out.markerLevels.push_back(ippGetInteger(levels, i));
    out.markerNames = textsOf(response, "marker-names");
    out.markerColours = textsOf(response, "marker-colors");
    out.markerTypes = textsOf(response, "marker-types");
    // A missing printer-state reads as 0.
    out.state = ippGetInteger(ippFindAttribute(response, "printer-state", IPP_TAG_ENUM), 0);
    out.stateReasons = textsOf(response, "printer-state-reasons");
    std::vector<std::string> message = textsOf(response, "printer-state-message");
    if (!message.empty()) out.stateMessage = message.front();
}

namespace {

// Sends the request on `http` and reads the answer into `out`.
IppQueryResult ask(http_t* http, const std::string& printerUri, const char* resource, IppQueryResult result,
                   IppPrinterAttributes& out) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(statusAttributes)), nullptr, statusAttributes);
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(cupsDoRequest(http, request, resource), ippDelete);
    const ipp_status_t status = cupsLastError();
    if (response && status <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        CupsPrinterStatus::readAttributes(response.get(), out);
        return result;
    }
    // Checked in this order: a timeout is reported as such, even when a not-found status was also
    // set. A missing response with a socket error is unreachable, and anything else is a refusal.
    if (httpError(http) == ETIMEDOUT) result.outcome = IppQuery::timedOut;
    else if (status == IPP_STATUS_ERROR_NOT_FOUND) result.outcome = IppQuery::notFound;
    else if (!response && httpError(http) != 0) result.outcome = IppQuery::unreachable;
    else result.outcome = IppQuery::refused;
    result.message = cupsLastErrorString() ? cupsLastErrorString() : "";
    return result;
}

}  // namespace

IppQueryResult CupsPrinterStatus::getPrinterAttributes(const std::string& printer, IppPrinterAttributes& attributes) {
    IppQueryResult result;
    // Anything that is not an IPP address is taken as a CUPS queue name, and answered only when
    // queues_ is set.
    if (!isIppAddress(printer)) {
        if (!queues_) {
            result.outcome = IppQuery::noQueues;
            return result;
        }
        CupsConnection server;
        result.host = CupsConnection::serverName();
        // The wait told here is the server connection's ioSeconds (30).
        result.waitSeconds = CupsConnection::ioSeconds;
        if (!server.ok()) {
            result.outcome = IppQuery::unreachable;
            return result;
        }
        return ask(server.http(), printerUri(printer), "/", result, attributes);
    }
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, printer.c_str(), scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                        &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
        result.outcome = IppQuery::notFound;
        result.host = printer;
        return result;
    }
    result.host = std::string(host) + ":" + std::to_string(port);
    result.waitSeconds = ioSeconds;
    // ipps always encrypts; ipp encrypts only if the printer asks for it.
    const http_encryption_t encryption = std::string_view(scheme) == "ipps" ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED;
    std::unique_ptr<http_t, void (*)(http_t*)> http(
        httpConnect2(host, port, nullptr, AF_UNSPEC, encryption, 1, connectSeconds * 1000, nullptr), httpClose);
    if (!http) {
        result.outcome = IppQuery::unreachable;
        // A failed connect reports the connectSeconds wait (5), not ioSeconds.
        result.waitSeconds = connectSeconds;
        return result;
    }
    httpSetTimeout(http.get(), ioSeconds, giveUp, nullptr);
    // The request names the printer by its full address and is sent to the resource taken from
    // that address.
    return ask(http.get(), printer, resource, result, attributes);
}

}  // namespace qmx
