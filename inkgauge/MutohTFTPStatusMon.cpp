#include "MutohTFTPStatusMon.h"

#include <memory>
#include <utility>

#include "PrinterPortKey.h"
#include "TftpFetch.h"
#include "platform/ports/Diagnostics.h"
#include "platform/ports/Files.h"
#include "platform/ports/Registry.h"

namespace {

// Offsets of the status file's fields.
constexpr std::size_t readyAt = 32, printingAt = 36, noMediaAt = 40, inkNotChargedAt = 44, coverOpenAt = 48;
constexpr std::size_t firstSlotAt = 146, wasteAt = 188;

// The TFTP service port of the printer's standard TCP/IP port: the optional "TFTPPortNumber" value
// beside "HostName" (a printer served on another port than the usual one, such as a test server
// on loopback); 0 when there is none.
std::uint16_t tftpPortOf(const std::u16string& printerName) {
    qmx::RegistryKey key;
    if (!openPrinterPortKey(printerName, key)) return 0;
    std::uint8_t bytes[4] = {};
    std::uint32_t size = sizeof bytes, type = 0;
    if (qmx::RegistryPort::current().queryValue(key, u"TFTPPortNumber", &type, bytes, &size) != qmx::ERROR_SUCCESS ||
        type != qmx::REG_DWORD)
        return 0;
    std::uint32_t port = qmx::registryDwordOf(std::string_view(reinterpret_cast<const char*>(bytes), size));
    return port <= 0xFFFF ? static_cast<std::uint16_t>(port) : 0;
}


}  // namespace

MutohTFTPStatusMon::MutohTFTPStatusMon(std::u16string printer) : InkMonitor(std::move(printer)) {}

MutohTFTPStatusMon::~MutohTFTPStatusMon() = default;

bool MutohTFTPStatusMon::refreshStatus() {
    failure.clear();
    qmx::Files& files = qmx::FilesPort::current();
    // A name of our own in the temporary folder, free again at once: whether the file exists after
    // the transfer shows whether the client wrote anything.
    std::u16string folder = files.tempDirectory();
    std::u16string tempFile = files.createTempFile(folder, u"PrStatus");
    if (tempFile.empty()) {
        failure = u"no temporary file can be made in " + folder;
        return false;
    }
    files.deleteFile(tempFile);

    // A value that the client would read as an option is no host.
    std::u16string host = getAddress();
    if (host.empty() || host.front() == u'-') {
        failure = u"the printer's port has no address (the \"HostName\" of its standard TCP/IP port)";
        return false;
    }

    std::u16string localName = tempFile.substr(folder.size());
    fetchByTftp(qmx::toUtf8(host), tftpPortOf(printerName), "PrStatus", qmx::toUtf8(folder), qmx::toUtf8(localName));
    if (!files.fileExists(tempFile)) {
        failure = u"no answer from " + host + u" within 5 s";
        return false;
    }

    bool result = readStatusFile(tempFile);
    if (!result) {
        // The client leaves an empty file when the printer never answered.
        const std::optional<std::string> bytes = files.readFile(tempFile);
        failure = bytes && bytes->empty() ? u"no answer from " + host + u" within 5 s"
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
    if (index >= 1 && index <= 8) return readSigned16(firstSlotAt + 4 * static_cast<std::size_t>(index - 1));
    if (index == 9) return readSigned16(wasteAt);
    return -1;
}

std::int32_t MutohTFTPStatusMon::getCollectorLevel() {
    // Wider first: a waste value near the lower limit must not overflow.
    return static_cast<std::int32_t>(100LL - readSigned32(wasteAt));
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
