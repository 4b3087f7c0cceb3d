#include "jobfeeder/SpoolJobThread.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ports/Spooler.h"
#include "platform/ports/Text.h"

namespace {

// The file is read ahead this many transfers at a time: far fewer reads, one copy less than a
// buffered stream, and still never the whole file in memory.
constexpr std::size_t transfersPerRead = 16;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

unsigned spoolJobThread(const SpoolJob* job) {
    qmx::Spooler& spooler = qmx::SpoolerPort::current();
    std::unique_ptr<qmx::PrinterHandle> printer = spooler.openPrinter(job->printerName);
    if (!printer) return 1;

    // Only a regular file is sent: a folder opens for reading on Linux, and a pipe or a device
    // would keep the job (and the whole run) waiting for data that may never come.
    std::string path = qmx::toUtf8(job->filePath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return 2;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return 2;
    std::setvbuf(file.get(), nullptr, _IONBF, 0);  // reads go straight into the block below

    if (std::fseek(file.get(), 0, SEEK_END) != 0) return 0;
    long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return 0;

    // Each write hands the spooler one transfer of at most 10000 bytes (less only at the end).
    std::size_t bufferSize = static_cast<std::size_t>(std::min<long>(size, spoolBufferBytes));
    std::size_t blockSize = std::max<std::size_t>(bufferSize * transfersPerRead, 1);
    auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    if (printer->startDocPrinter({job->title, u"RAW"}) != 0) {
        if (std::fseek(file.get(), 0, SEEK_SET) == 0 && printer->startPagePrinter()) {
            // What the spooler makes of each write is not looked at: every chunk goes once, in order.
            for (std::size_t n; (n = std::fread(block.get(), 1, blockSize, file.get())) > 0;) {
                for (std::size_t at = 0; at < n; at += bufferSize) {
                    std::uint32_t written = 0;
                    printer->writePrinter(block.get() + at, static_cast<std::uint32_t>(std::min(bufferSize, n - at)),
                                         written);
                }
            }
            printer->endPagePrinter();
        }
        printer->endDocPrinter();
    }
    return 0;
}
