#pragma once
// Administration of the spooler's printers and jobs: adding and removing printers and setting their
// and their jobs' states. Each spooler adapter has its own beside it: the embedded spooler's changes
// its files; a spooler whose printers belong to the system (CUPS) refuses them, as its own tools make
// them. The suite's classes never use it, only qmx4 does.
#include <cstdint>
#include <string>

#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

// systemOwned: the printers and jobs belong to the system's spooler, which changes them itself.
enum class SpoolerChange { done, noPrinter, noJob, nameInUse, failed, systemOwned };

class QMX4_EXPORT SpoolerAdmin {
public:
    virtual ~SpoolerAdmin() = default;

    // False when every change below answers systemOwned (so a command can refuse before it does
    // anything else).
    virtual bool changesPrinters() const = 0;
    // A printer name is any non-empty text; names are compared exactly.
    virtual SpoolerChange addPrinter(wstring_view name, wstring_view driverName, wstring_view portName) = 0;
    // Removes the printer with its whole queue.
    virtual SpoolerChange removePrinter(wstring_view name) = 0;
    virtual SpoolerChange setPrinterStatus(wstring_view name, std::uint32_t status) = 0;
    virtual SpoolerChange setJobStatus(wstring_view name, std::uint32_t jobId, std::uint32_t status) = 0;
    // The file that holds a job's bytes; empty when the printer or job does not exist or the
    // spooler keeps no such file.
    virtual wstring jobDataPath(wstring_view name, std::uint32_t jobId) = 0;
    // The folder of the spooler's files, ending with "/" (named in error reports).
    virtual wstring spoolFolder() = 0;
};

using SpoolerAdminPort = PortSlot<SpoolerAdmin>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::SpoolerAdmin)
