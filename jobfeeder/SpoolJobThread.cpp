#include "jobfeeder/SpoolJobThread.h"

#include <algorithm>
#include <memory>

#include "platform/ports/Files.h"
#include "platform/ports/Spooler.h"

unsigned spoolJobThread(const SpoolJob* job) {
    qmx::Spooler& spooler = qmx::SpoolerPort::current();
    std::unique_ptr<qmx::PrinterHandle> printer = spooler.openPrinter(job->printerName);
    if (!printer) return spoolNoPrinter;

    // Only a regular file is sent: a folder opens for reading on Linux, and a pipe or a device
    // would keep the job (and the whole run) waiting for data that may never come.
    std::unique_ptr<qmx::ReadableFile> file = qmx::FilesPort::current().openRegularFile(job->filePath);
    if (!file) return spoolNoFile;

    // Each write hands the spooler one transfer of at most 10000 bytes (less only at the end), unless
    // the spooler copies the file itself. The size only scales the transfer: the file is sent to
    // its end whatever it said (a file may report 0 and still have data, or grow).
    const long long size = file->reportedSize();
    std::size_t bufferSize = size > 0 ? static_cast<std::size_t>(std::min<long long>(size, spoolBufferBytes)) : spoolBufferBytes;
    if (printer->startDocPrinter({job->title, u"RAW"}) == 0) return spoolNotStarted;
    bool whole = printer->startPagePrinter();
    if (whole) {
        whole = printer->writeFromFile(*file, bufferSize);
        printer->endPagePrinter();
    }
    whole = printer->endDocPrinter() && whole;
    return whole ? spoolSent : spoolNotWhole;
}
