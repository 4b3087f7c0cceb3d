#include "MutohTFTPStatusMon.h"

#include <memory>
#include <random>
#include <utility>

#include "PrinterPortKey.h"
#include "TftpFetch.h"
#include "platform/ports/Diagnostics.h"
#include "platform/ports/Files.h"
#include "platform/ports/Format.h"
#include "platform/ports/Registry.h"

namespace {

// Offsets of the status file's fields.
constexpr std::size_t readyAt = 32, printingAt = 36, noMediaAt = 40, inkNotChargedAt = 44, coverOpenAt = 48;
constexpr std::size_t firstSlotAt = 146, wasteAt = 188;

// One refresh's time in all, and the largest status file taken: far more than the 192 bytes used.
constexpr std::uint32_t transferTimeLimit = 15000;  // milliseconds
constexpr unsigned long long largestStatusFile = 64 * 1024;

// The TFTP service port of the printer's standard TCP/IP port: the optional "TFTPPortNumber" value
// beside "HostName" (a printer served on another port than the usual one, such as a test server
// on loopback); 0 when there is none.
std::uint16_t tftpPortOf(const qmx::RegistryKey& key) {
    std::uint8_t bytes[4] = {};
    std::uint32_t size = sizeof bytes, type = 0;
    if (qmx::RegistryPort::current().queryValue(key, u"TFTPPortNumber", &type, bytes, &size) != qmx::ERROR_SUCCESS ||
        type != qmx::REG_DWORD)
        return 0;
    std::uint32_t port = qmx::registryDwordOf(std::string_view(reinterpret_cast<const char*>(bytes), size));
    return port <= 0xFFFF ? static_cast<std::uint16_t>(port) : 0;
}

// A name in the temporary folder that no file has: the client makes the file itself.
std::u16string freeTempName(qmx::Files& files, const std::u16string& folder) {
    thread_local std::random_device random;
    for (;;) {
        std::u16string name = qmx::wformat(u"PrS%08lX.tmp", static_cast<unsigned long>(random()));
        if (!files.fileExists(folder + name)) return name;
    }
}

// A level as a percentage, or -1 when the printer sent none that can be one.
std::int32_t percentage(std::int64_t value) { return value >= 0 && value <= 100 ? static_cast<std::int32_t>(value) : -1; }

}  // namespace

MutohTFTPStatusMon::MutohTFTPStatusMon(std::u16string printer) : InkMonitor(std::move(printer)) {}

MutohTFTPStatusMon::~MutohTFTPStatusMon() = default;

bool MutohTFTPStatusMon::refreshStatus() {
    failure.clear();
    // The printer and its port's key are read once, for the host and the port alike.
    qmx::PrinterInfo2 info;
    qmx::RegistryKey key;
    const bool known = printerInfoOf(printerName, info);
    const bool portKey = known && openPortKey(info, key);
    const std::u16string host = known ? hostOf(info, portKey ? &key : nullptr) : std::u16string();
    // A value that the client would read as an option is no host.
    if (host.empty() || host.front() == u'-') {
        failure = u"the printer's port has no address (the \"HostName\" of its standard TCP/IP port)";
        return false;
    }

    qmx::Files& files = qmx::FilesPort::current();
    const std::u16string folder = files.tempDirectory();
    const std::u16string localName = freeTempName(files, folder);
    const std::u16string tempFile = folder + localName;
    const bool complete = fetchByTftp(qmx::toUtf8(host), portKey ? tftpPortOf(key) : 0, "PrStatus", qmx::toUtf8(folder),
                                      qmx::toUtf8(localName), transferTimeLimit, largestStatusFile);
    // A file the client did not finish is never read: its bytes are no status.
    const bool result = complete && readStatusFile(tempFile);
    if (!result) {
        // The client leaves no file or an empty one when the printer never answered.
        const std::unique_ptr<qmx::ReadableFile> left = files.openRegularFile(tempFile);
        failure = !left || left->reportedSize() == 0 ? u"no answer from " + host + u" within 5 s"
                                                     : u"the status file from " + host + u" is short or cannot be read";
    }
    files.deleteFile(tempFile);
    return result;
}

bool MutohTFTPStatusMon::readStatusFile(const std::u16string& path) {
    // A regular file only, opened without waiting: anything else in its place is no status file.
    std::unique_ptr<qmx::ReadableFile> file = qmx::FilesPort::current().openRegularFile(path);
    if (!file) {
        qmx::diagErr("File error");
        return false;
    }
    if (file->reportedSize() < static_cast<long long>(statusBlock.size())) return false;
    // Only the first bytes are used: a long file is never held in memory whole.
    std::array<std::uint8_t, MutohTFTPStatusMon::statusSize> read{};
    std::size_t got = 0;
    while (got < read.size()) {
        long long n = file->read(read.data() + got, read.size() - got);
        if (n <= 0) {
            qmx::diagErr("Reading error");
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    statusBlock = read;
    return true;
}

std::int32_t MutohTFTPStatusMon::getInkLevel(std::int32_t index) {
    if (index >= 1 && index <= 8) return percentage(readSigned16(firstSlotAt + 4 * static_cast<std::size_t>(index - 1)));
    if (index == 9) return percentage(readSigned16(wasteAt));
    return -1;
}

std::int32_t MutohTFTPStatusMon::getCollectorLevel() {
    // Wider first: a waste value near the lower limit must not overflow.
    return percentage(100LL - readSigned32(wasteAt));
}

std::u16string MutohTFTPStatusMon::getPrinterStatus() {
    if (readSigned32(printingAt) == 1) return u"Printing";
    if (readSigned32(noMediaAt) == 1) return u"No media";
    if (readSigned32(inkNotChargedAt) == 1) return u"Ink not charged";
    if (readSigned32(coverOpenAt) != 0) return u"Cover open or lever up";
    if (readSigned32(readyAt) == 1) return u"Ready";
    return u"Unknown";
}

std::int32_t MutohTFTPStatusMon::readSigned32(std::size_t offset) const {
    std::uint32_t v = std::uint32_t(statusBlock[offset]) << 24 | std::uint32_t(statusBlock[offset + 1]) << 16 |
                      std::uint32_t(statusBlock[offset + 2]) << 8 | statusBlock[offset + 3];
    return static_cast<std::int32_t>(v);
}

std::int16_t MutohTFTPStatusMon::readSigned16(std::size_t offset) const {
    return static_cast<std::int16_t>(std::uint16_t(statusBlock[offset]) << 8 | statusBlock[offset + 1]);
}
