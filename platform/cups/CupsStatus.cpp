/*
 * Turns CUPS printer and job states, together with their reason keywords, into the spooler port's
 * status bits. Each state or reason is looked up in a table by a linear scan, and the bits found
 * are OR'ed together. The host of a device URI is taken only for the network schemes that are
 * listed.
 */
#include "platform/cups/CupsStatus.h"

#include <cups/cups.h>

#include <array>
#include <utility>

#include "platform/ports/Spooler.h"

namespace qmx {

namespace {

// Printer reasons by keyword, without their -error / -warning suffix ("-report" ones only count
// where they are listed whole).
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 19> printerReasonBits{{
    {"paused", PRINTER_STATUS_PAUSED},
    {"moving-to-paused", PRINTER_STATUS_PAUSED},
    {"media-empty", PRINTER_STATUS_PAPER_OUT},
    {"media-needed", PRINTER_STATUS_PAPER_OUT},
    {"media-jam", PRINTER_STATUS_PAPER_JAM},
    {"input-tray-missing", PRINTER_STATUS_PAPER_PROBLEM},
    {"door-open", PRINTER_STATUS_DOOR_OPEN},
    {"cover-open", PRINTER_STATUS_DOOR_OPEN},
    {"interlock-open", PRINTER_STATUS_DOOR_OPEN},
    {"offline", PRINTER_STATUS_OFFLINE},
    {"offline-report", PRINTER_STATUS_OFFLINE},
    {"connecting-to-device", PRINTER_STATUS_OFFLINE},
    {"toner-empty", PRINTER_STATUS_NO_TONER},
    {"marker-supply-empty", PRINTER_STATUS_NO_TONER},
    {"toner-low", PRINTER_STATUS_TONER_LOW},
    {"marker-supply-low", PRINTER_STATUS_TONER_LOW},
    {"output-area-full", PRINTER_STATUS_OUTPUT_BIN_FULL},
    {"spool-area-full", PRINTER_STATUS_OUT_OF_MEMORY},
    {"shutdown", PRINTER_STATUS_NOT_AVAILABLE},
}};

// Job states 3..9 (pending, pending-held, processing, processing-stopped, canceled, aborted, completed).
constexpr std::array<std::pair<int, std::uint32_t>, 7> jobStateBits{{
    {IPP_JSTATE_PENDING, 0},
    {IPP_JSTATE_HELD, JOB_STATUS_PAUSED},
    {IPP_JSTATE_PROCESSING, JOB_STATUS_PRINTING},
    {IPP_JSTATE_STOPPED, JOB_STATUS_PRINTING | JOB_STATUS_BLOCKED_DEVQ},
    {IPP_JSTATE_CANCELED, JOB_STATUS_DELETED},
    {IPP_JSTATE_ABORTED, JOB_STATUS_ERROR},
    {IPP_JSTATE_COMPLETED, JOB_STATUS_COMPLETE | JOB_STATUS_PRINTED},
}};

// Job reasons are compared whole, with no severity suffix stripped.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 5> jobReasonBits{{
    {"job-incoming", JOB_STATUS_SPOOLING},
    {"job-data-insufficient", JOB_STATUS_SPOOLING},
    {"printer-stopped", JOB_STATUS_BLOCKED_DEVQ},
    {"printer-stopped-partly", JOB_STATUS_BLOCKED_DEVQ},
    {"resources-are-not-ready", JOB_STATUS_USER_INTERVENTION},
}};

// A device URI is matched against these schemes exactly, letter case included.
constexpr std::array<std::string_view, 5> networkSchemes{"socket", "ipp", "ipps", "lpd", "http"};

// Strips "-error" or "-warning" only when something remains before the suffix, so
// "media-jam-error" becomes "media-jam" and "toner-low-warning" becomes "toner-low".
// "offline-report" stays whole.
std::string_view withoutSeverity(std::string_view reason) {
    for (std::string_view suffix : {std::string_view("-error"), std::string_view("-warning")})
        if (reason.size() > suffix.size() && reason.ends_with(suffix)) return reason.substr(0, reason.size() - suffix.size());
    return reason;
}

// The first entry whose key matches wins. An unknown key adds nothing, since it gives 0.
template <class Table, class Key>
std::uint32_t bitsOf(const Table& table, const Key& key) {
    for (const auto& [k, bits] : table)
        if (k == key) return bits;
    return 0;
}

}  // namespace

std::uint32_t printerStatusOf(int printerState, const std::vector<std::string>& reasons) {
    std::uint32_t status = 0;
    // For example, state 5 with {"media-empty-error"} gives PAPER_OUT, and then ERROR below,
    // because no "paused" reason is present. State 5 with {"paused"} gives PAUSED alone.
    for (const std::string& reason : reasons) status |= bitsOf(printerReasonBits, withoutSeverity(reason));
    if (printerState == IPP_PSTATE_PROCESSING) status |= PRINTER_STATUS_PRINTING;
    // A queue stopped by its administrator says "paused"; one the system stopped after a fault does not.
    if (printerState == IPP_PSTATE_STOPPED && !(status & PRINTER_STATUS_PAUSED)) status |= PRINTER_STATUS_ERROR;
    return status;
}

std::uint32_t jobStatusOf(int jobState, const std::vector<std::string>& reasons) {
    // Pending maps to 0, and so does any state outside 3..9.
    std::uint32_t status = bitsOf(jobStateBits, jobState);
    for (const std::string& reason : reasons) status |= bitsOf(jobReasonBits, std::string_view(reason));
    return status;
}

wstring networkHostOf(std::string_view deviceUri) {
    // Fixed buffers: httpSeparateURI reports a URI whose parts overflow them as an error status,
    // and the result is then empty.
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    const std::string uri(deviceUri);
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user, host, sizeof host, &port,
                        resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return {};
    for (std::string_view s : networkSchemes)
        if (s == scheme) return fromUtf8(host);
    return {};
}

}  // namespace qmx
