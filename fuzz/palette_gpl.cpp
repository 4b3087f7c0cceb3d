// GIMP palettes as `qmx4 import` reads them (PaletteReader::readGPL): the header, comments, name
// and column lines, and colour lines with their names.
// A refused file has no colours, a read one at most maxColours.
#include "FuzzMachine.h"
#include "PaletteReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmx::fuzz::FuzzMachine::get();
    const PaletteContents contents = PaletteReader::readGPL(qmx::fuzz::bytesOf(data, size));
    if (contents.error.empty() ? contents.colours.size() > PaletteReader::maxColours : !contents.colours.empty())
        __builtin_trap();
    return 0;
}
