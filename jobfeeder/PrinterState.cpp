#include "jobfeeder/PrinterState.h"

#include <vector>

bool isPrinterInError(qmx::wstring_view printerName) {
    qmx::Spooler& spooler = qmx::SpoolerPort::current();
    std::unique_ptr<qmx::PrinterHandle> printer = spooler.openPrinter(printerName);
    if (!printer) return false;
    qmx::PrinterInfo2 info;
    if (!printer->getPrinter(info)) return false;
    std::vector<qmx::JobInfo2> jobs;
    if (!printer->enumJobs(0, info.jobCount, jobs)) return false;

    if (info.status & printerErrorMask) return true;
    for (const qmx::JobInfo2& job : jobs)
        if ((job.status & qmx::JOB_STATUS_PRINTING) && (job.status & jobErrorMask)) return true;
    return false;
}
