// A preset held as text in memory (Preset::loadFromMemory, the input as UTF-8 text made wide),
// checked against the schema and the product id, then every setting and swatch it holds.
#include "FuzzMachine.h"
#include "PresetReading.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmx::fuzz::FuzzMachine::get();
    Preset preset(u"VJ1618-CMYK");
    if (preset.loadFromMemory(qmx::fromUtf8(qmx::fuzz::bytesOf(data, size)))) qmx::fuzz::readPreset(preset);
    return 0;
}
