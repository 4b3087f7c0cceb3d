#include "platform/ports/Spooler.h"

#include <algorithm>
#include <atomic>
#include <memory>

QMX4_DEFINE_PORT(qmx::Spooler, Spooler)

namespace qmx {

namespace {

// The file is read ahead this many pieces at a time: far fewer reads, and still never the whole
// file in memory.
constexpr std::size_t piecesPerRead = 16;

}  // namespace

wstring noPrinterText(wstring_view name) {
    std::string why = SpoolerPort::current().whyNotOpened();
    if (why.empty()) return u"there is no printer \"" + wstring(name) + u"\"";
    return u"printer \"" + wstring(name) + u"\" cannot be opened: " + fromUtf8(why);
}

bool PrinterHandle::writeFromFile(ReadableFile& file, std::size_t pieceBytes) {
    pieceBytes = std::max<std::size_t>(pieceBytes, 1);
    const std::size_t blockSize = pieceBytes * piecesPerRead;
    auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    long long n;
    while ((n = file.read(block.get(), blockSize)) > 0) {
        const auto read = static_cast<std::size_t>(n);
        for (std::size_t at = 0; at < read; at += pieceBytes) {
            std::uint32_t written = 0;
            writePrinter(block.get() + at, static_cast<std::uint32_t>(std::min(pieceBytes, read - at)), written);
        }
    }
    return n == 0;
}

}  // namespace qmx
