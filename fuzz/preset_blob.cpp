// The 40000-byte blob a printer driver keeps its preset in (Preset::uncompress): the input, padded
// with zero bytes or cut to the blob's size, read as a one-file cabinet through the cabinets port
// (libgcab), and the preset file it holds loaded and checked against the schema.
#include <algorithm>
#include <vector>

#include "FuzzMachine.h"
#include "PresetReading.h"
#include "platform/gcab/GcabCabinets.h"
#include "preset/Preset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmx::fuzz::FuzzMachine::get();
    static qmx::GcabCabinets cabinets;
    static qmx::ScopedAdapter<qmx::Cabinets> installed(cabinets);
    std::vector<unsigned char> blob(Preset::blobSize, 0);
    std::copy_n(data, std::min(size, blob.size()), blob.begin());
    Preset preset(u"VJ1618-CMYK");
    if (preset.uncompress(blob.data())) qmx::fuzz::readPreset(preset);
    return 0;
}
