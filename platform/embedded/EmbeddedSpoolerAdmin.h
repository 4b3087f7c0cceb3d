#pragma once
#include "platform/ports/SpoolerAdmin.h"

namespace qmx {

// Administration of the embedded spooler's printers, defined beside the spooler's files in
// EmbeddedSpooler.cpp.
class QMX4_EXPORT EmbeddedSpoolerAdmin : public SpoolerAdmin {
public:
    bool changesPrinters() const override { return true; }
    SpoolerChange addPrinter(wstring_view name, wstring_view driverName, wstring_view portName) override;
    SpoolerChange removePrinter(wstring_view name) override;
    SpoolerChange setPrinterStatus(wstring_view name, std::uint32_t status) override;
    SpoolerChange setJobStatus(wstring_view name, std::uint32_t jobId, std::uint32_t status) override;
    wstring jobDataPath(wstring_view name, std::uint32_t jobId) override;
    wstring spoolFolder() override;
};

}  // namespace qmx
