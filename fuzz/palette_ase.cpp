// Adobe Swatch Exchange files as `qmx4 import` reads them (PaletteReader::readASE): blocks,
// names, groups, and RGB, CMYK, Lab and Gray colours, the last three converted to sRGB through LittleCMS.
// A refused file has no colours, a read one at most maxColours.
#include "FuzzMachine.h"
#include "PaletteReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmx::fuzz::FuzzMachine::get();
    const PaletteContents contents = PaletteReader::readASE(qmx::fuzz::bytesOf(data, size));
    if (contents.error.empty() ? contents.colours.size() > PaletteReader::maxColours : !contents.colours.empty())
        __builtin_trap();
    return 0;
}
