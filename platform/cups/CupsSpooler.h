#pragma once
// The spooler port over the system's CUPS server: its queues are the printers, raw documents are
// streamed to them as they are written. Every request has bounded waits (CupsConnection).
#include "platform/ports/Spooler.h"

namespace qmx {

class QMX4_EXPORT CupsSpooler : public Spooler {
public:
    bool enumPrinters(std::uint32_t flags, std::vector<PrinterInfo2>& printers) override;
    std::unique_ptr<PrinterHandle> openPrinter(wstring_view name) override;
    std::string whyNotOpened() override { return whyNotOpened_; }

    // Whether the server answers a connection at all (why not is said as a diagnostic line).
    bool reachable() const;

private:
    std::string whyNotOpened_;
};

}  // namespace qmx
