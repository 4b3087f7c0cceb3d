#pragma once
// Administration of the machine's own services: adding and removing printers, setting their
// states, setting registry values, stopping services and holding them pending. Only a machine whose spooler and registry are the suite's own
// (the embedded machine) has it; the suite's classes never use it, only qmx4 does. On a machine
// whose printers belong to the system (CUPS) no adapter is installed.
#include <cstdint>
#include <string>

#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

enum class SpoolerChange { done, noPrinter, noJob, nameInUse, failed };

class QMX4_EXPORT MachineAdmin {
public:
    virtual ~MachineAdmin() = default;

    // A printer name is any non-empty text; names are compared exactly.
    virtual SpoolerChange addPrinter(wstring_view name, wstring_view driverName, wstring_view portName) = 0;
    // Removes the printer with its whole queue.
    virtual SpoolerChange removePrinter(wstring_view name) = 0;
    virtual SpoolerChange setPrinterStatus(wstring_view name, std::uint32_t status) = 0;
    virtual SpoolerChange setJobStatus(wstring_view name, std::uint32_t jobId, std::uint32_t status) = 0;
    // The file that holds a job's bytes; empty when the printer or job does not exist.
    virtual wstring jobDataPath(wstring_view name, std::uint32_t jobId) = 0;
    // The folder of the spooler's files, ending with "/" (named in error reports).
    virtual wstring spoolFolder() = 0;

    // Sets a registry value, creating its key (RegSetValueEx). ERROR_SUCCESS, or ERROR_ACCESS_DENIED
    // when the hive's file is there but cannot be read, ERROR_INVALID_DATA when it holds lines that
    // cannot be read (either way its values would be lost), ERROR_INVALID_PARAMETER for what the
    // file cannot hold (a line break in a name), ERROR_WRITE_FAULT when it cannot be written.
    virtual std::int32_t setRegistryValue(std::uint32_t hive, wstring_view path, wstring_view name,
                                          std::uint32_t type, const std::string& bytes) = 0;
    // Where a hive is kept (named in error reports).
    virtual std::string registryFile(std::uint32_t hive) = 0;

    // Puts a service into a state (SERVICE_STOPPED, SERVICE_RUNNING, SERVICE_START_PENDING, ...)
    // with its wait hint in milliseconds; false when there is no such service or it cannot be written.
    virtual bool setServiceState(wstring_view service, std::uint32_t state, std::uint32_t waitHint) = 0;
};

using MachineAdminPort = PortSlot<MachineAdmin>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::MachineAdmin)
