// The palette as a GIMP palette: "GIMP Palette", the preset's name, a column count for the
// programs that lay the colours out in a grid, then a line per swatch: its input colour's red,
// green and blue and its name, as GIMP itself writes them.
#include <string>

#include "Palette.h"
#include "platform/ports/Files.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"

using namespace qmx;

namespace {

// Swatch names as the ASE export cuts them: into 64 wide characters, the terminator included.
constexpr std::size_t nameBufferChars = 64;

// A name kept to its one line: line breaks become blanks.
std::string oneLine(wstring_view text) {
    std::string line = toUtf8(text);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

}  // namespace

bool Palette::ExportGPL(std::u16string path) {
    const int count = preset ? preset->getSwatchCount() : 0;
    std::string text = "GIMP Palette\nName: " + oneLine(preset ? preset->getName() : u"") + "\nColumns: 16\n#\n";
    for (int index = 0; index < count; ++index) {
        const std::uint32_t input = preset->getSwatchInput(index);
        text += toUtf8(wformat(u"%3d %3d %3d\t", redOf(input), greenOf(input), blueOf(input)));
        text += oneLine(cutToBuffer(preset->getSwatchName(index), nameBufferChars)) + "\n";
    }
    return !path.empty() && FilesPort::current().writeOutputFile(path, text) == 0;
}
