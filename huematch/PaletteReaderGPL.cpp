// GIMP palettes: text lines, UTF-8. "GIMP Palette" first, then "Name:" and "Columns:" lines,
// comments (#) and blank lines, and one colour a line: red, green and blue (0 to 255) and the
// rest of the line as its name, GIMP naming a colour without one "Untitled".
#include <charconv>

#include "PaletteReader.h"
#include "PaletteReading.h"
#include "platform/ports/Drawing.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"

using namespace palette_reading;
using qmx::wformat;

namespace {

constexpr std::string_view blanks = " \t\r\v\f";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The next whole number 0 to 255 at the start of `line` (after blanks), which moves past it.
bool readComponent(std::string_view& line, int& value) {
    line = line.substr(std::min(line.size(), line.find_first_not_of(blanks)));
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || value < 0 || value > 255) return false;
    line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    return line.empty() || blanks.find(line.front()) != std::string_view::npos;
}

}  // namespace

PaletteContents PaletteReader::readGPL(std::string_view bytes) {
    PaletteContents contents;
    contents.format = u"GIMP palette";
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    unsigned number = 0;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.size(), bytes.find('\n'));
        const std::string_view line = trimmed(bytes.substr(0, end));
        bytes.remove_prefix(std::min(bytes.size(), end + 1));
        if (++number == 1) {
            if (line != "GIMP Palette") return refuse(std::move(contents), u"its first line is not \"GIMP Palette\"");
            continue;
        }
        if (line.empty() || line.starts_with('#') || line.starts_with("Name:") || line.starts_with("Columns:"))
            continue;
        std::string_view rest = line;
        int red = 0, green = 0, blue = 0;
        if (!readComponent(rest, red) || !readComponent(rest, green) || !readComponent(rest, blue))
            return refuse(std::move(contents),
                          wformat(u"line %u is not a colour: red, green and blue (each 0 to 255), then a name", number));
        PaletteColour colour;
        colour.input = qmx::rgb(red, green, blue);
        rest = trimmed(rest);
        colour.name = rest.empty() ? u"Untitled" : cleanName(qmx::fromUtf8(rest));
        if (!addColour(contents, std::move(colour))) return contents;
    }
    if (number == 0) return refuse(std::move(contents), u"it is empty");
    return contents;
}
