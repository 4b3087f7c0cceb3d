// qmx4 export ase|corel|gpl PRESET_FILE OUT: writes a preset's swatches (every one, enabled or not,
// with its name and input colour) as an Adobe Swatch Exchange file, a Corel palette XML document or
// a GIMP palette.
#include <optional>

#include "Preconditions.h"
#include "Command.h"
#include "Palette.h"
#include "PresetFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"

namespace {

int run(const std::vector<std::string>& args) {
    // Three arguments with a known format word are required; anything else prints the registered
    // usage and exits 2.
    if (args.size() != 3 || (args[0] != "ase" && args[0] != "corel" && args[0] != "gpl")) return usageError("export");
    // The preset file name is checked before the empty output test, so either gives exit 2 without
    // loading anything.
    if (!filesNamed({args[1]})) return 2;
    if (args[2].empty()) {
        qmx::printErr("qmx4: the output file name is empty; name the file to write\n");
        return 2;
    }
    std::unique_ptr<Preset> preset = loadPresetFile(args[1]);
    if (!preset) return 1;
    // absolutePath turns OUT into an absolute path; when it gives nothing the exit code is 2, as
    // for bad arguments.
    const std::optional<std::u16string> absolute = absolutePath(args[2]);
    if (!absolute) return 2;
    const std::u16string& out = *absolute;
    Palette palette(preset.get());
    const std::string& format = args[0];
    // The first check admits only three words, so anything but ase and corel here is gpl.
    const bool written = format == "ase"     ? palette.ExportASE(out)
                         : format == "corel" ? palette.ExportCorelXML(out)
                                             : palette.ExportGPL(out);
    if (!written) {
        qmx::printErr("qmx4: %s could not be written; nothing was changed\n", args[2]);
        return 1;
    }
    // The count reported is getSwatchCount, and out is the absolute path, not the name typed.
    qmx::printOut(u"%i swatches of \"%ws\" written to %ws (%ws)\n", preset->getSwatchCount(), preset->getName(), out,
                  format == "ase"     ? u"Adobe Swatch Exchange"
                  : format == "corel" ? u"Corel palette XML"
                                      : u"GIMP palette");
    return 0;
}

RegisterCommand reg({"export", "ase|corel|gpl PRESET_FILE OUT",
                     "write a preset's swatches as an Adobe Swatch Exchange file, a Corel palette XML document or a GIMP "
                     "palette (GIMP, Inkscape, Krita, Scribus)",
                     run,
                     true});

}  // namespace
