#pragma once
// Administration of the CUPS spooler's queues. The queues and their jobs belong to the system: they
// are added, removed, enabled, disabled and cancelled with its own tools (lpadmin, cupsenable,
// cupsdisable, cancel), so those changes are refused here.
#include "platform/ports/SpoolerAdmin.h"

namespace qmx {

class QMX4_EXPORT CupsSpoolerAdmin : public SpoolerAdmin {
public:
    bool changesPrinters() const override { return false; }
    SpoolerChange addPrinter(wstring_view name, wstring_view driverName, wstring_view portName) override;
    SpoolerChange removePrinter(wstring_view name) override;
    SpoolerChange setPrinterStatus(wstring_view name, std::uint32_t status) override;
    SpoolerChange setJobStatus(wstring_view name, std::uint32_t jobId, std::uint32_t status) override;
    // CUPS keeps the jobs' bytes to itself: always empty.
    wstring jobDataPath(wstring_view name, std::uint32_t jobId) override;
    // The machine's folder of the queues' driver settings.
    wstring spoolFolder() override;
};

}  // namespace qmx
