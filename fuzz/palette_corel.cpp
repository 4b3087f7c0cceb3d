// Corel palette XML documents as `qmx4 import` reads them (PaletteReader::readCorelXML):
// colour spaces with their RGB tints and the page colours that refer to them.
// A refused file has no colours, a read one at most maxColours.
#include "FuzzMachine.h"
#include "PaletteReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmx::fuzz::FuzzMachine::get();
    const PaletteContents contents = PaletteReader::readCorelXML(qmx::fuzz::bytesOf(data, size));
    if (contents.error.empty() ? contents.colours.size() > PaletteReader::maxColours : !contents.colours.empty())
        __builtin_trap();
    return 0;
}
