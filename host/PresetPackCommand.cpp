// qmx4 preset-pack FILE OUT: writes the compressed form of a preset, the 40000-byte blob the printer
// driver keeps in its settings, so that it can be looked at and carried by hand.
#include <filesystem>
#include <string_view>
#include <vector>

#include "Command.h"
#include "PresetFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Text.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 2) return usageError("preset-pack");
    std::unique_ptr<Preset> preset = loadPresetFile(args[0]);
    if (!preset) return 1;
    std::vector<unsigned char> blob(Preset::blobSize);
    if (!preset->compress(blob.data())) {
        qmx::printErr("qmx4: %s is too large for a preset blob of %u bytes\n", args[0], Preset::blobSize);
        return 1;
    }
    std::u16string out = qmx::fromUtf8(std::filesystem::absolute(args[1]).string());
    if (!qmx::FilesPort::current().writeFileAtomic(
            out, std::string_view(reinterpret_cast<const char*>(blob.data()), blob.size()))) {
        qmx::printErr(u"qmx4: cannot write %ws\n", out);
        return 1;
    }
    qmx::printOut(u"Packed \"%ws\" (id %lu) into %ws\n", preset->getName(), preset->getID(), out);
    return 0;
}

RegisterCommand reg({"preset-pack", "FILE OUT", "write a preset as the 40000-byte blob the driver keeps", run, true});

}  // namespace
