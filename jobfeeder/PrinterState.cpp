/*
 * Decides whether a printer should take a maintenance job by reading its status and jobs through
 * the current spooler. Any failure to open or query the printer counts as no error.
 */
#include "jobfeeder/PrinterState.h"

#include <vector>

#include "platform/ports/Format.h"
#include "platform/ports/SpoolerStatusText.h"

bool isPrinterInError(qmx::wstring_view printerName, qmx::wstring* state) {
    qmx::Spooler& spooler = qmx::SpoolerPort::current();
    std::unique_ptr<qmx::PrinterHandle> printer = spooler.openPrinter(printerName);
    if (!printer) return false;
    qmx::PrinterInfo2 info;
    if (!printer->getPrinter(info)) return false;
    std::vector<qmx::JobInfo2> jobs;
    // The jobs are read before either check, so a failed job query answers false even when the
    // printer's own status is in error.
    if (!printer->enumJobs(0, info.jobCount, jobs)) return false;

    if (info.status & printerErrorMask) {
        if (state) *state = u"printer status " + qmx::fromUtf8(qmx::printerStatusText(info.status));
        return true;
    }
    for (const qmx::JobInfo2& job : jobs) {
        // Only a job that is printing counts; a queued job with an error bit is passed over.
        if ((job.status & qmx::JOB_STATUS_PRINTING) && (job.status & jobErrorMask)) {
            if (state) *state = qmx::wformat(u"job %lu status ", job.jobId) + qmx::fromUtf8(qmx::jobStatusText(job.status));
            return true;
        }
    }
    return false;
}
