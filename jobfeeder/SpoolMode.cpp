#include "jobfeeder/SpoolMode.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>

#include "jobfeeder/PrinterState.h"
#include "jobfeeder/SpoolJobTable.h"
#include "jobfeeder/SpoolJobThread.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Spooler.h"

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

// Why a file cannot be sent, for a person.
const char* whySkipped(const qmx::wstring& path) {
    qmx::Files& files = qmx::FilesPort::current();
    if (!files.fileExists(path)) return "no such file";
    errno = 0;
    if (files.openRegularFile(path) || (errno != EINVAL && errno != EISDIR)) return "it cannot be read";
    return "not a regular file";
}

// Says what became of the jobs that were not sent; whether every job was started and written whole.
bool reportJobs(const SpoolJobTable& table, bool tell) {
    bool allSent = true;
    for (int i = 0; i < table.jobCount; ++i) {
        const qmx::wstring path = table.jobs[static_cast<std::size_t>(i)].filePath;
        switch (table.results[static_cast<std::size_t>(i)]) {
        case spoolNoFile:
            if (tell) qmx::printErr(u"JobFeeder4: skipped \"%ws\": %s\n", path, whySkipped(path));
            break;
        case spoolNotStarted:
            qmx::printErr(u"JobFeeder4: the spooler did not start a job for \"%ws\" (a full disk?); it was not sent\n", path);
            allSent = false;
            break;
        case spoolNotWhole:
            qmx::printErr(u"JobFeeder4: the job for \"%ws\" did not reach the spooler whole\n", path);
            allSent = false;
            break;
        default: break;
        }
    }
    return allSent;
}

}  // namespace

int runSpoolMode(const qmx::wstring& printerName, const std::vector<qmx::wstring>& filePaths, bool tell) {
    if (!fitsJobTable(printerName, filePaths)) return spoolExitRefused;
    qmx::wstring state;
    if (isPrinterInError(printerName, &state)) {
        if (tell) qmx::printErr(u"JobFeeder4: \"%ws\" is in an error state (%ws); nothing was sent\n", printerName, state);
        return spoolExitPrinterError;
    }
    if (tell && !qmx::SpoolerPort::current().openPrinter(printerName)) {
        qmx::printErr(u"JobFeeder4: %ws; nothing was sent\n", qmx::noPrinterText(printerName));
        return spoolExitSent;
    }

    std::unique_ptr<SpoolJobTable> table(new (std::nothrow) SpoolJobTable);
    if (!table) {
        qmx::printErr("JobFeeder4: not enough memory for the job table; nothing was sent\n");
        return spoolExitRefused;
    }
    for (const qmx::wstring& path : filePaths) table->addJob(path, printerName);
    // Past the time-out the threads still running end with the process, which ends at once.
    if (!table->waitForJobs()) std::quick_exit(0);
    return reportJobs(*table, tell) ? spoolExitSent : spoolExitJobFailed;
}
