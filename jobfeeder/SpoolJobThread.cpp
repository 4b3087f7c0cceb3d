#include "jobfeeder/SpoolJobThread.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Spooler.h"
#include "platform/Text.h"

namespace {

constexpr std::size_t readAheadBytes = 128 * 1024;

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
    // The file is read ahead in blocks larger than the transfer buffer: far fewer reads, and still
    // never the whole file in memory. (Declared first: it must outlive the stream.)
    auto readAhead = std::make_unique_for_overwrite<char[]>(readAheadBytes);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return 2;
    std::setvbuf(file.get(), readAhead.get(), _IOFBF, readAheadBytes);

    if (std::fseek(file.get(), 0, SEEK_END) != 0) return 0;
    long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return 0;

    std::size_t bufferSize = static_cast<std::size_t>(std::min<long>(size, spoolBufferBytes));
    auto buffer = std::make_unique_for_overwrite<char[]>(bufferSize);
    if (spooler.startDocPrinter(*printer, {job->title, u"RAW"}) != 0) {
        if (std::fseek(file.get(), 0, SEEK_SET) == 0 && spooler.startPagePrinter(*printer)) {
            // What the spooler makes of each write is not looked at: every chunk goes once, in order.
            for (;;) {
                std::size_t n = std::fread(buffer.get(), 1, bufferSize, file.get());
                if (n == 0) break;
                std::uint32_t written = 0;
                spooler.writePrinter(*printer, buffer.get(), static_cast<std::uint32_t>(n), written);
            }
            spooler.endPagePrinter(*printer);
        }
        spooler.endDocPrinter(*printer);
    }
    return 0;
}
