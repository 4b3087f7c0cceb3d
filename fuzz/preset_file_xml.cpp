// A preset file (ov_preset) of any product, loaded as the preset lists and `qmx4 preset` load one:
// one read, the schema check, the product it names; then every setting and swatch it holds.
#include <stdexcept>

#include "FuzzMachine.h"
#include "PresetReading.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"

using qmx::fuzz::FuzzMachine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzMachine& machine = FuzzMachine::get();
    auto file = machine.write("ProgramData/Orvane/QMX4/Presets/FUZZ/fuzz.ovpreset.xml", qmx::fuzz::bytesOf(data, size));
    if (auto preset = Preset::loadAnyFromFile(qmx::fromUtf8(file.string()))) qmx::fuzz::readPreset(*preset);
    return 0;
}
