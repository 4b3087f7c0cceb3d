// The palette as an Adobe Swatch Exchange file: "ASEF", version 1.0, then one colour block per
// swatch with its name (UTF-16) and its input colour as three RGB floats, every number big-endian.
#include <bit>
#include <cstdint>
#include <string>

#include "Palette.h"
#include "platform/ports/Files.h"
#include "platform/ports/MessageBox.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"

using namespace qmx;

namespace {

// A swatch name is formatted into a buffer of 64 wide characters, its terminator included.
constexpr std::size_t nameBufferChars = 64;

void putU16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v & 0xFF);
}

void putU32(std::string& out, std::uint32_t v) {
    putU16(out, static_cast<std::uint16_t>(v >> 16));
    putU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}

// component / 255 in double precision, stored as a single-precision float.
void putComponent(std::string& out, int component) {
    putU32(out, std::bit_cast<std::uint32_t>(static_cast<float>(component / 255.0)));
}

void putColourBlock(std::string& out, wstring_view name, std::uint32_t input) {
    const auto n = static_cast<std::uint16_t>(name.size() + 1);  // the terminator too
    putU16(out, 0x0001);                                         // colour entry
    putU32(out, 2u * n + 20u);                                   // the block's length after this field
    putU16(out, n);
    for (char16_t unit : name) putU16(out, unit);
    putU16(out, 0);
    out += "RGB ";
    putComponent(out, redOf(input));
    putComponent(out, greenOf(input));
    putComponent(out, blueOf(input));
    putU16(out, 2);  // a normal colour
}

// Whether the folder the path names its file in is missing (the platform's "path not found").
bool folderMissing(const wstring& path) {
    const std::size_t separator = path.find_last_of(u"/\\");
    if (separator == wstring::npos || separator == 0) return false;
    return !FilesPort::current().fileExists(path.substr(0, separator));
}

}  // namespace

bool Palette::ExportASE(std::u16string path) {
    const int count = preset ? preset->getSwatchCount() : 0;
    std::string bytes = "ASEF";
    putU16(bytes, 1);
    putU16(bytes, 0);
    putU32(bytes, static_cast<std::uint32_t>(count));
    for (int index = 0; index < count; ++index)
        putColourBlock(bytes, cutToBuffer(preset->getSwatchName(index), nameBufferChars), preset->getSwatchInput(index));

    // Written whole or not at all: a failed export never leaves a short file in the place of the old one.
    if (path.empty() || FilesPort::current().writeOutputFile(path, bytes) != 0) {
        messageBox(nullptr, folderMissing(path) ? u"Error: Path not found" : u"Error: Could not create file", u"QMX",
                   MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}
