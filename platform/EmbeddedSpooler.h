#pragma once
// The print spooler of the embedded machine, the default spooler adapter. Its printers and queues
// are plain files under the machine folder, so that every process of the suite (the host,
// JobFeeder4 started by the scheduler, tests) sees one spooler:
//
//   MACHINE/Windows/System32/spool/PRINTERS/
//     spooler.lock        taken (flock) to add, change or remove a printer and to take a number;
//                         holds the next job number and the next printer folder number
//     N/printer.txt       a printer: name, driver, port and status (N = 1, 2, ... never reused)
//     N/JJJJJJJJ.job      a job of that printer: document name, data type, pages, status
//     N/JJJJJJJJ.prn      the bytes of that job, exactly as written; its flock is the job's lock
//
// Record files are UTF-8 "key=value" lines (backslash, CR and LF in values escaped as \\ \r \n).
// A printer's record is replaced whole by renaming, so a reader sees the old record or the new one;
// a job's record is written over in place under the job's lock, which readers take shared (a
// rename costs more than the rest of a small job). Numbers come from the locked counter and every
// data file and printer folder is created exclusively, so jobs written at the same moment by many
// threads and processes never share a file, and each job is locked alone. Nothing is ever
// printed: jobs stay in the queue until their printer is removed.
#include <cstdint>

#include "platform/Spooler.h"

namespace qmx {

enum class SpoolerChange { done, noPrinter, noJob, nameInUse, failed };

class EmbeddedSpooler : public Spooler {
public:
    bool enumPrinters(std::uint32_t flags, std::vector<PrinterInfo2>& printers) override;
    std::unique_ptr<PrinterHandle> openPrinter(wstring_view name) override;
    bool getPrinter(PrinterHandle& printer, PrinterInfo2& info) override;
    bool enumJobs(PrinterHandle& printer, std::uint32_t firstJob, std::uint32_t count,
                  std::vector<JobInfo2>& jobs) override;
    std::uint32_t startDocPrinter(PrinterHandle& printer, const DocInfo1& doc) override;
    bool startPagePrinter(PrinterHandle& printer) override;
    bool writePrinter(PrinterHandle& printer, const void* bytes, std::uint32_t size,
                      std::uint32_t& written) override;
    bool endPagePrinter(PrinterHandle& printer) override;
    bool endDocPrinter(PrinterHandle& printer) override;

    // Administration of the embedded machine's printers (qmx4 printer ...).
    // A printer name is any non-empty text; names are compared exactly.
    static SpoolerChange addPrinter(wstring_view name, wstring_view driverName, wstring_view portName);
    // Removes the printer with its whole queue.
    static SpoolerChange removePrinter(wstring_view name);
    static SpoolerChange setPrinterStatus(wstring_view name, std::uint32_t status);
    static SpoolerChange setJobStatus(wstring_view name, std::uint32_t jobId, std::uint32_t status);
    // The file that holds a job's bytes; empty when the printer or job does not exist.
    static wstring jobDataPath(wstring_view name, std::uint32_t jobId);
    // The folder of the spooler's files, ending with "/".
    static wstring spoolFolder();
};

}  // namespace qmx
