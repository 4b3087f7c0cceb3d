#pragma once
// The print spooler of the embedded machine, the default spooler adapter. Its printers and queues
// are plain files under the machine folder, so that every process of the suite (the host,
// JobFeeder4 started by the scheduler, tests) sees one spooler:
//
//   MACHINE/Windows/System32/spool/PRINTERS/
//     spooler.lock        taken (flock) to add, change or remove a printer and to take a number;
//                         holds the next job number and the next printer folder number
//     N/printer.txt       a printer: name, driver, port and status (N = 1, 2, ... never reused)
//     N/settings.devmode  the printer's driver settings (DriverSettings.h), made when it is added
//     N/JJJJJJJJ.job      a job of that printer: document name, data type, pages, status
//     N/JJJJJJJJ.prn      the bytes of that job, exactly as written; its flock is the job's lock
//     N/JJJJJJJJ.devmode  the driver settings the job was started with, when it gave any
//     N/queue.count       how many jobs N held when last counted (QueueCountFile.h)
//
// Record files are UTF-8 "key=value" lines (backslash, CR and LF in values escaped as \\ \r \n).
// A printer's record is replaced whole by renaming, so a reader sees the old record or the new one;
// a job's record is written over in place under the job's lock, which readers take shared (a
// rename costs more than the rest of a small job). Numbers come from the locked counter and every
// data file and printer folder is created exclusively, so jobs written at the same moment by many
// threads and processes never share a file, and each job is locked alone. Nothing is ever
// printed: jobs stay in the queue until their printer is removed.
#include <cstdint>

#include "platform/ports/Spooler.h"

namespace qmx {

class QMX4_EXPORT EmbeddedSpooler : public Spooler {
public:
    bool enumPrinters(std::uint32_t flags, std::vector<PrinterInfo2>& printers) override;
    std::unique_ptr<PrinterHandle> openPrinter(wstring_view name) override;
};

}  // namespace qmx
