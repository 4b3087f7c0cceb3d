// qmx4 preset-pack FILE OUT: writes the compressed form of a preset, the 40000-byte blob the printer
// driver keeps in its settings, so that it can be looked at and carried by hand.
#include <optional>
#include <string_view>
#include <vector>

#include "OutputFile.h"
#include "Preconditions.h"
#include "Command.h"
#include "PresetFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 2) return usageError("preset-pack");
    if (!filesNamed({args[0], args[1]})) return 2;
    std::unique_ptr<Preset> preset = loadPresetFile(args[0]);
    if (!preset) return 1;
    std::vector<unsigned char> blob(Preset::blobSize);
    if (!preset->compress(blob.data())) {
        qmx::printErr("qmx4: %s is too large for a preset blob of %u bytes\n", args[0], Preset::blobSize);
        return 1;
    }
    std::optional<std::u16string> out = absolutePath(args[1]);
    if (!out) return 2;
    if (!writeOutputFile(*out, std::string_view(reinterpret_cast<const char*>(blob.data()), blob.size()))) return 1;
    qmx::printOut(u"Packed \"%ws\" (id %lu) into %ws\n", preset->getName(), preset->getID(), *out);
    return 0;
}

RegisterCommand reg({"preset-pack", "FILE OUT", "write a preset as the 40000-byte blob the driver keeps", run, true});

}  // namespace
