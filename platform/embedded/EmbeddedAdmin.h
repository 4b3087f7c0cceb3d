#pragma once
#include "platform/ports/MachineAdmin.h"

namespace qmx {

// Administration of the embedded machine: its spooler's printers (defined beside the spooler's
// files, in EmbeddedSpooler.cpp) and its registry's hives.
class QMX4_EXPORT EmbeddedAdmin : public MachineAdmin {
public:
    SpoolerChange addPrinter(wstring_view name, wstring_view driverName, wstring_view portName) override;
    SpoolerChange removePrinter(wstring_view name) override;
    SpoolerChange setPrinterStatus(wstring_view name, std::uint32_t status) override;
    SpoolerChange setJobStatus(wstring_view name, std::uint32_t jobId, std::uint32_t status) override;
    wstring jobDataPath(wstring_view name, std::uint32_t jobId) override;
    wstring spoolFolder() override;

    std::int32_t setRegistryValue(std::uint32_t hive, wstring_view path, wstring_view name, std::uint32_t type,
                                  const std::string& bytes) override;
    std::string registryFile(std::uint32_t hive) override;

    // Defined beside the services' state, in MachineServices.cpp.
    bool setServiceState(wstring_view service, std::uint32_t state, std::uint32_t waitHint) override;
};

}  // namespace qmx
