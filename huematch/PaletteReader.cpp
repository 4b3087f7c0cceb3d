/*
 * Holds shared helpers for the palette readers and the choice of reader. Names are made storable,
 * fractions become components from 0 to 255, colours are added under the maxColours limit, and a
 * refusal empties whatever was read. read picks the reader from the file's first bytes.
 */
#include "PaletteReader.h"

#include <cmath>

#include "PaletteReading.h"
#include "platform/ports/Format.h"

namespace palette_reading {

std::u16string cleanName(std::u16string_view units) {
    // Everything from the first zero unit on is dropped, so a terminated name loses its terminator
    // and anything after it.
    units = units.substr(0, units.find(u'\0'));
    std::u16string name;
    name.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // A high surrogate followed by a low one is a valid pair and is copied as both units. A
        // lone surrogate of either kind is replaced instead.
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            name += unit;
            name += units[++i];
        } else if (high || low || unit == 0xFFFE || unit == 0xFFFF) {
            name += u'\uFFFD';
        } else {
            name += unit < 0x20 || unit == 0x7F ? u' ' : unit;
        }
    }
    return name;
}

int component(double fraction) {
    // This test also catches NaN, which fails every comparison, and turns it into 0.
    if (!(fraction > 0)) return 0;
    if (fraction >= 1) return 255;
    // The value is rounded to nearest, with halves away from zero: 0.5 gives 127.5, which becomes
    // 128.
    return static_cast<int>(std::lround(fraction * 255));
}

bool addColour(PaletteContents& contents, PaletteColour colour) {
    // Reaching the limit refuses the whole file, not just the extra colour, and empties the
    // colours already added.
    if (contents.colours.size() == PaletteReader::maxColours) {
        contents = refuse(std::move(contents),
                          qmx::wformat(u"it holds more than %u colours; split it into smaller palettes",
                                       static_cast<unsigned>(PaletteReader::maxColours)));
        return false;
    }
    contents.colours.push_back(std::move(colour));
    return true;
}

PaletteContents refuse(PaletteContents contents, std::u16string why) {
    contents.colours.clear();
    contents.conversions.clear();
    contents.error = std::move(why);
    return contents;
}

}  // namespace palette_reading

PaletteContents PaletteReader::read(std::string_view bytes) {
    if (bytes.starts_with("ASEF")) return readASE(bytes);
    std::string_view text = bytes;
    // A UTF-8 byte order mark is skipped only to recognise GPL and XML files. The readers still
    // get the bytes as they came.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.starts_with("GIMP Palette")) return readGPL(bytes);
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && text[start] == '<') return readCorelXML(bytes);
    PaletteContents contents;
    contents.error = u"it is not an Adobe Swatch Exchange file (.ase), a GIMP palette (.gpl) or a Corel palette XML "
                     u"document (.xml)";
    return contents;
}
