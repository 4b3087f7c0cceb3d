// qmx4 lookup PRESET_FILE COLOR: the colour a host prints in place of COLOR, found through the
// preset's palette as the host finds it while rendering (enabled swatches only, the first one wins).
#include "Preconditions.h"
#include "Arguments.h"
#include "Command.h"
#include "Palette.h"
#include "PresetFile.h"
#include "platform/ports/Console.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 2) return usageError("lookup");
    if (!filesNamed({args[0]})) return 2;
    std::uint32_t color = 0;
    if (!readColorArgument(args[1], color)) return 2;
    std::unique_ptr<Preset> preset = loadPresetFile(args[0]);
    if (!preset) return 1;
    Palette palette(preset.get());
    std::uint32_t output = 0;
    if (!palette.IsColorInPalette(color, output)) {
        qmx::printOut(u"%ws  is printed as it is (no enabled swatch has it as input)\n", colorText(color));
        return 1;
    }
    qmx::printOut(u"%ws  is printed as  %ws\n", colorText(color), colorText(output));
    return 0;
}

RegisterCommand reg({"lookup", "PRESET_FILE COLOR",
                     "the colour printed in place of COLOR (R,G,B or #RRGGBB) through the preset's enabled swatches; "
                     "exit code 1 when none replaces it",
                     run, true});

}  // namespace
