#pragma once
// The status monitor of printers that report their supplies over IPP (Get-Printer-Attributes):
// asked of the printer itself when its port is an ipp:// or ipps:// address (a CUPS queue's
// device URI, or the "HostName" of an embedded printer's standard TCP/IP port), else of the CUPS
// queue, which keeps the levels its backend reports. Inks and collector as IppSupplies reads them.
#include <string>
#include <vector>

#include "InkMonitor.h"
#include "IppSupplies.h"

class QMX4_EXPORT IppInkMonitor : public InkMonitor {
public:
    explicit IppInkMonitor(std::u16string printerName);
    ~IppInkMonitor() override;

    // One request; false (with getFailure) when no answer came, the levels are then those of the
    // last good refresh.
    bool refreshStatus() override;
    // Ink `index` (1 to getInkCount()) in percent, or an ipp_level code; unknown for any other index.
    std::int32_t getInkLevel(std::int32_t index) override;
    // How full the waste collector is; unknown when the printer reports none.
    std::int32_t getCollectorLevel() override;
    // "idle", "printing" or "stopped", then the state reasons and the printer's message.
    std::u16string getPrinterStatus() override;

    const IppSupplies& supplies() const { return supplies_; }
    std::int32_t getInkCount() const { return static_cast<std::int32_t>(supplies_.inks.size()); }
    bool hasCollector() const { return supplies_.collector.has_value(); }
    // printer-state (3 idle, 4 processing, 5 stopped; 0 before the first refresh).
    std::int32_t printerState() const { return state_; }
    // printer-state-reasons without "none".
    const std::vector<std::string>& stateReasons() const { return reasons_; }
    const std::string& stateMessage() const { return message_; }

private:
    IppSupplies supplies_;
    std::int32_t state_ = 0;
    std::vector<std::string> reasons_;
    std::string message_;
};
