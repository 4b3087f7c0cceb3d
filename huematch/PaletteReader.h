#pragma once
// Palette files of other programs, read as outside input: Adobe Swatch Exchange files (RGB, CMYK,
// Lab and Gray colours, groups), GIMP palettes and Corel palette XML documents. A reader takes the
// file's bytes and answers its colours in file order, or why it refuses the file; nothing is read
// past the end of the bytes, and a file of more than maxColours colours is refused whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports/Export.h"

struct PaletteColour {
    // The colour's name, a group's name before it ("Brand / Orange"); control characters are
    // blanks and ill-formed UTF-16 is U+FFFD, so any name can be kept in a preset.
    std::u16string name;
    std::uint32_t input = 0;  // the sRGB colour value, red in the low byte
    // The colour as the file gives it when it was converted to sRGB ("CMYK 0 24 94 0"); else empty.
    std::u16string source;
};

struct PaletteContents {
    std::u16string format;  // "Adobe Swatch Exchange", "GIMP palette" or "Corel palette XML"
    std::vector<PaletteColour> colours;
    // The conversions to sRGB the colours needed, each named once, in the order first met.
    std::vector<std::u16string> conversions;
    std::u16string error;  // why the file is refused (then there are no colours); empty when read
};

class QMX4_EXPORT PaletteReader {
public:
    static constexpr std::size_t maxColours = 20000;

    // The file in whichever of the three formats its first bytes show.
    static PaletteContents read(std::string_view bytes);
    static PaletteContents readASE(std::string_view bytes);
    static PaletteContents readGPL(std::string_view bytes);
    static PaletteContents readCorelXML(std::string_view bytes);
};
