#include "jobfeeder/SpoolJobThread.h"

#include <algorithm>
#include <memory>

#include "platform/ports/Files.h"
#include "platform/ports/Spooler.h"

namespace {

// The file is read ahead this many transfers at a time: far fewer reads, one copy less than a
// buffered stream, and still never the whole file in memory.
constexpr std::size_t transfersPerRead = 16;

}  // namespace

unsigned spoolJobThread(const SpoolJob* job) {
    qmx::Spooler& spooler = qmx::SpoolerPort::current();
    std::unique_ptr<qmx::PrinterHandle> printer = spooler.openPrinter(job->printerName);
    if (!printer) return spoolNoPrinter;

    // Only a regular file is sent: a folder opens for reading on Linux, and a pipe or a device
    // would keep the job (and the whole run) waiting for data that may never come.
    std::unique_ptr<qmx::ReadableFile> file = qmx::FilesPort::current().openRegularFile(job->filePath);
    if (!file) return spoolNoFile;

    // Each write hands the spooler one transfer of at most 10000 bytes (less only at the end). The
    // size only scales the buffer: the file is read to its end whatever it said (a file may report
    // 0 and still have data, or grow).
    const long long size = file->reportedSize();
    std::size_t bufferSize = size > 0 ? static_cast<std::size_t>(std::min<long long>(size, spoolBufferBytes)) : spoolBufferBytes;
    std::size_t blockSize = bufferSize * transfersPerRead;
    auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    if (printer->startDocPrinter({job->title, u"RAW"}) == 0) return spoolNotStarted;
    bool whole = printer->startPagePrinter();
    if (whole) {
        // What the spooler makes of each write is not looked at: every chunk goes once, in order.
        long long n;
        while ((n = file->read(block.get(), blockSize)) > 0) {
            const auto read = static_cast<std::size_t>(n);
            for (std::size_t at = 0; at < read; at += bufferSize) {
                std::uint32_t written = 0;
                printer->writePrinter(block.get() + at, static_cast<std::uint32_t>(std::min(bufferSize, read - at)), written);
            }
        }
        whole = n == 0;
        printer->endPagePrinter();
    }
    whole = printer->endDocPrinter() && whole;
    return whole ? spoolSent : spoolNotWhole;
}
