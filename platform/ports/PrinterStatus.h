#pragma once
// Printer status over IPP: one Get-Printer-Attributes request for a printer's supplies, marker
// levels, state and state reasons, asked of a queue of the system's print server or of a printer
// itself at an ipp:// or ipps:// address. The answer is the printer's own, unread: which supply is
// which ink is the caller's business.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ports/Port.h"

namespace qmx {

// printer-state values.
constexpr std::int32_t ippPrinterIdle = 3;
constexpr std::int32_t ippPrinterProcessing = 4;
constexpr std::int32_t ippPrinterStopped = 5;

// The attributes as the printer sent them (absent ones empty; printer-state 0).
struct IppPrinterAttributes {
    std::vector<std::string> supplies;             // printer-supply, "key=value;" lists
    std::vector<std::string> supplyDescriptions;   // printer-supply-description
    std::vector<std::int32_t> markerLevels;        // marker-levels
    std::vector<std::string> markerNames;          // marker-names
    std::vector<std::string> markerColours;        // marker-colors ("#RRGGBB", "none", ...)
    std::vector<std::string> markerTypes;          // marker-types ("ink", "waste-ink", ...)
    std::int32_t state = 0;                        // printer-state
    std::vector<std::string> stateReasons;         // printer-state-reasons
    std::string stateMessage;                      // printer-state-message
};

enum class IppQuery {
    done,
    unreachable,  // no connection to the host (or server)
    timedOut,     // connected, but no answer within the wait
    notFound,     // no such printer or queue
    refused,      // an IPP error answer (IppQueryResult::message says which)
    noQueues,     // a queue name, but the system's queues are not this machine's printers
    noClient,     // the program's IPP client (the CUPS plugin) cannot be loaded
};

struct IppQueryResult {
    IppQuery outcome = IppQuery::done;
    std::string host;     // whom it asked (host:port or the server's name)
    int waitSeconds = 0;  // how long a silent peer is waited for
    std::string message;  // the server's error text, for refused
};

class QMX4_EXPORT PrinterStatus {
public:
    virtual ~PrinterStatus() = default;
    // `printer`: an ipp:// or ipps:// address of a printer, else the name of a queue of the
    // system's print server.
    virtual IppQueryResult getPrinterAttributes(const std::string& printer, IppPrinterAttributes& attributes) = 0;
};

using PrinterStatusPort = PortSlot<PrinterStatus>;

// Whether the text is an ipp:// or ipps:// address (scheme in any letter case).
QMX4_EXPORT bool isIppAddress(const std::string& text);

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::PrinterStatus)
