#include "jobfeeder/SpoolMode.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "jobfeeder/PrinterState.h"
#include "jobfeeder/SpoolJobTable.h"
#include "platform/ports/Console.h"

namespace {

// Every file of the command line fits one job record, or the run is refused: a cut path would
// send another file, a cut printer name would go to another printer, and a maintenance action
// sent in part is worse than one not sent.
bool fitsJobTable(const qmx::wstring& printerName, const std::vector<qmx::wstring>& filePaths) {
    bool fits = true;
    if (filePaths.size() > SpoolJobTable::maxJobs) {
        qmx::printErr("JobFeeder4: %i files given, but one run sends at most %i\n", filePaths.size(),
                      SpoolJobTable::maxJobs);
        fits = false;
    }
    if (printerName.size() >= SpoolJob::printerNameChars) {
        qmx::printErr(u"JobFeeder4: the printer name \"%ws\" has %i characters, at most %i fit\n", printerName,
                      printerName.size(), SpoolJob::printerNameChars - 1);
        fits = false;
    }
    for (const qmx::wstring& path : filePaths) {
        if (path.size() < SpoolJob::filePathChars) continue;
        qmx::printErr(u"JobFeeder4: the path \"%ws\" has %i characters, at most %i fit\n", path, path.size(),
                      SpoolJob::filePathChars - 1);
        fits = false;
    }
    if (!fits) qmx::printErr("JobFeeder4: nothing was sent\n");
    return fits;
}

}  // namespace

int runSpoolMode(const qmx::wstring& printerName, const std::vector<qmx::wstring>& filePaths) {
    if (!fitsJobTable(printerName, filePaths)) return -1;
    if (isPrinterInError(printerName)) return 1;

    std::unique_ptr<SpoolJobTable> table(new (std::nothrow) SpoolJobTable);
    if (!table) {
        qmx::printErr("JobFeeder4: not enough memory for the job table; nothing was sent\n");
        return -1;
    }
    for (const qmx::wstring& path : filePaths) table->addJob(path, printerName);
    // Past the time-out the threads still running end with the process, which ends at once.
    if (!table->waitForJobs()) std::quick_exit(0);
    return 0;
}
