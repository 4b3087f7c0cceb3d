#pragma once
// What a printer's status monitor offers: ink levels, the waste-ink collector level and a state
// text. One concrete class per way of asking a printer (AficioInkMonitor, MutohTFTPStatusMon,
// IppInkMonitor); the
// monitor dialogs know only this interface.
//
// Calling order: construct for a printer; refreshStatus; when it answered true, read the levels and
// the state; refreshStatus again to update; destroy through the virtual destructor.
#include <cstdint>
#include <string>

#include "platform/ports/Export.h"

class QMX4_EXPORT InkMonitor {
public:
    explicit InkMonitor(std::u16string printerName);
    InkMonitor(const InkMonitor&) = default;
    InkMonitor& operator=(const InkMonitor&) = default;
    virtual ~InkMonitor();

    // Level of ink `index` in percent, in the back end's own numbering.
    virtual std::int32_t getInkLevel(std::int32_t index) = 0;
    // How full the waste-ink collector is, in percent.
    virtual std::int32_t getCollectorLevel() = 0;
    // Asks the printer again; true when new levels were read.
    virtual bool refreshStatus() = 0;
    // What the printer is doing; "unknown" unless a back end knows better.
    virtual std::u16string getPrinterStatus();

    // The host name or address configured for the printer's standard TCP/IP port; empty when the
    // printer is unknown, on another kind of port, or the value is missing or too long.
    std::u16string getAddress();

    // Why the last refresh failed, in one line without its end ("no answer from HOST within 5 s");
    // empty when it did not, or the back end cannot tell.
    const std::u16string& getFailure() const { return failure; }

protected:
    std::u16string printerName;
    std::u16string failure;
};
