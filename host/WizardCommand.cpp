// qmx4 wizard PRINTER PRESET_FILE [--input COLOR] [--name NAME] [--save]: the colour-match wizard
// on the desktop, for a new swatch of the preset; the swatch it ends with is printed and, with
// --save, added to the preset (one of the user's own).
#include "Preconditions.h"
#include "Arguments.h"
#include "Command.h"
#include "HueMatchApp.h"
#include "PresetFile.h"
#include "WizardSession.h"
#include "platform/ports/Console.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"
#include "platform/qt/QtUserInterface.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() < 2) return usageError("wizard");
    if (!filesNamed({args[1]})) return 2;
    std::uint32_t input = qmx::rgb(255, 255, 255);
    std::u16string name;
    bool save = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--save") {
            save = true;
        } else if (args[i] == "--input" && i + 1 < args.size()) {
            if (!readColorArgument(args[++i], input)) return 2;
        } else if (args[i] == "--name" && i + 1 < args.size()) {
            name = qmx::fromUtf8(args[++i]);
            if (!storableName(name)) return 2;
        } else {
            return usageError("wizard");
        }
    }
    if (!qmx::QtUserInterface::desktopAvailable()) {
        qmx::printErr("qmx4: the wizard needs a desktop (DISPLAY or WAYLAND_DISPLAY); qmx4 screenshot wizard draws its pages without one\n");
        return 1;
    }
    std::unique_ptr<WizardSession> session = openWizardSession(args[0], args[1]);
    if (!session) return 1;
    // A swatch can only be kept in one of the user's own presets: said before the work is done.
    if (save && !isUserPreset(*session->preset, args[1])) {
        qmx::printErr(u"qmx4: only your own presets can be changed: those in %ws (copy this one with qmx4 preset-copy)\n",
                      session->preset->getUserFolderPath(false));
        return 1;
    }
    WizardParams& params = session->params;
    params.input = input;
    setSwatchName(params, name);

    qmx::QtUserInterface screen;
    if (!CHueMatchApp().Wizard(&params)) {
        qmx::printErr("qmx4: the wizard was cancelled; no swatch was made\n");
        return 1;
    }
    const std::u16string swatch = swatchName(params);
    std::u16string line = qmx::wformat(u"Swatch \"%ws\": in %ws  out %ws\n", swatch, colorText(params.input), colorText(params.output));
    if (!save) {
        qmx::printOut(u"%ws", line);
        return 0;
    }
    return changeUserPreset(args[1], [&](Preset& preset, std::u16string& done) {
        preset.addSwatch(swatch.c_str(), params.input, params.output, true);
        done = u"Added " + line;
        return 0;
    });
}

RegisterCommand reg({"wizard", "PRINTER PRESET_FILE [--input COLOR] [--name NAME] [--save]",
                     "run the colour-match wizard on the desktop for a new swatch of the preset (COLOR as R,G,B or "
                     "#RRGGBB); print the swatch it ends with, and with --save add it to the preset (one of your own)",
                     run, true});

}  // namespace
