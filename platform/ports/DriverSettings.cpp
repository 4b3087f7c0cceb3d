/*
 * Builds, checks and reads a printer's driver settings buffer, and answers DocumentProperties
 * requests from a stored copy. Public fields are read and written little-endian at fixed offsets
 * through the put and get helpers, whatever the host's byte order. A buffer from
 * makeDriverSettings passes isDriverSettings, and paperOf and answerDocumentProperties check every
 * buffer that way before reading its offsets.
 */
#include "platform/ports/DriverSettings.h"

#include <algorithm>
#include <cstring>

#include "platform/ports/MessageBox.h"

namespace qmx {

namespace {

// Fields of the public part (DEVMODEW), little-endian, at their byte offsets.
constexpr std::size_t deviceNameAt = 0;  // 32 wide characters
constexpr std::size_t specVersionAt = 64;
constexpr std::size_t sizeAt = 68;
constexpr std::size_t driverExtraAt = 70;
constexpr std::size_t fieldsAt = 72;
constexpr std::size_t orientationAt = 76;
constexpr std::size_t paperSizeAt = 78;
constexpr std::size_t paperLengthAt = 80;
constexpr std::size_t paperWidthAt = 82;

constexpr std::uint32_t DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8;
constexpr int DMORIENT_PORTRAIT = 1;
constexpr int DMPAPER_A4 = 9;
constexpr int DMPAPER_USER = 256;

constexpr char marker[4] = {'T', 'F', 'S', 'M'};

// Stores the low 16 bits, low byte first; any higher bits of value are dropped.
void put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned value) {
    b[at] = static_cast<std::uint8_t>(value & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t value) {
    put16(b, at, value & 0xFFFF);
    put16(b, at + 2, value >> 16);
}

unsigned get16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) { return get16(b, at) | (get16(b, at + 2) << 16); }

}  // namespace

std::vector<std::uint8_t> makeDriverSettings(wstring_view deviceName, PaperSize paper) {
    using namespace driver_settings;
    // The buffer is zero-filled, so every field not written below and the private block past the
    // marker stay 0.
    std::vector<std::uint8_t> b(publicSize + privateSize, 0);
    // At most 31 characters, so the 32-character name field always ends with a zero character.
    std::size_t nameLength = std::min<std::size_t>(deviceName.size(), 31);
    for (std::size_t i = 0; i < nameLength; ++i) put16(b, deviceNameAt + 2 * i, deviceName[i]);
    put16(b, specVersionAt, 0x0401);
    put16(b, sizeAt, publicSize);
    put16(b, driverExtraAt, privateSize);
    put32(b, fieldsAt, DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH);
    put16(b, orientationAt, DMORIENT_PORTRAIT);
    // Only exactly 2100 by 2970 is named A4; any other size, even the turned 2970 by 2100, is
    // stored as user paper.
    bool a4 = paper.width == paperA4.width && paper.length == paperA4.length;
    put16(b, paperSizeAt, a4 ? DMPAPER_A4 : DMPAPER_USER);
    // Clamped to 1..32767 so paperOf, which reads a signed short, gets it back positive; e.g. 0 is
    // stored as 1 and 40000 as 32767.
    put16(b, paperLengthAt, static_cast<unsigned>(std::clamp(paper.length, 1, 0x7FFF)));
    put16(b, paperWidthAt, static_cast<unsigned>(std::clamp(paper.width, 1, 0x7FFF)));
    std::memcpy(b.data() + publicSize + 4, marker, sizeof marker);
    return b;
}

bool isDriverSettings(std::span<const std::uint8_t> settings) {
    // The size test comes first so that reading offsets 68 and 70 stays inside the buffer.
    if (settings.size() < driver_settings::publicSize) return false;
    return get16(settings, sizeAt) == driver_settings::publicSize &&
           driver_settings::publicSize + get16(settings, driverExtraAt) == settings.size();
}

PaperSize paperOf(std::span<const std::uint8_t> settings) {
    if (!isDriverSettings(settings)) return paperA4;
    std::uint32_t fields = get32(settings, fieldsAt);
    // Lengths are signed shorts; anything not positive names no paper.
    auto length = static_cast<std::int16_t>(get16(settings, paperLengthAt));
    auto width = static_cast<std::int16_t>(get16(settings, paperWidthAt));
    // Both fields must be flagged and positive; e.g. a stored length of 0x8000 reads back as
    // -32768 and gives A4.
    if ((fields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) != (DM_PAPERLENGTH | DM_PAPERWIDTH) || length <= 0 || width <= 0)
        return paperA4;
    return {width, length};
}

std::int32_t answerDocumentProperties(std::span<const std::uint8_t> stored, std::span<std::uint8_t> output,
                                      std::span<const std::uint8_t> input, std::uint32_t mode) {
    if (mode == 0) return static_cast<std::int32_t>(stored.size());
    // Any other bit, DM_IN_PROMPT included, answers -1.
    if (mode & ~(DM_IN_BUFFER | DM_OUT_BUFFER)) return -1;
    std::span<const std::uint8_t> result = stored;
    if (mode & DM_IN_BUFFER) {
        if (input.size() != stored.size() || !isDriverSettings(input)) return -1;
        result = input;
    }
    if (mode & DM_OUT_BUFFER) {
        if (output.size() < result.size()) return -1;
        // The caller may hand the same buffer in and out; an empty one has no data to move.
        if (!result.empty()) std::memmove(output.data(), result.data(), result.size());
    }
    // Also reached with DM_IN_BUFFER alone: the input is checked, but nothing is written anywhere.
    return IDOK;
}

}  // namespace qmx
