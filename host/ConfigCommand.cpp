// qmx4 config PRODUCT PRESET: the colour configuration a preset selects in a product, and the
// choices the product offers for the preset.
#include <stdexcept>

#include "Preconditions.h"
#include "Command.h"
#include "PresetFile.h"
#include "ProductFile.h"
#include "Report.h"
#include "platform/ports/Console.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"

namespace {

// The rendering intent's logical-colour-space value with the word the product writes for it.
std::u16string intentText(std::int32_t intent) {
    // Maps the numeric intent to its name, any other value showing as unknown; e.g. 2 prints "2
    // (Relative)".
    const char16_t* name = intent == 4 ? u"Perceptual" : intent == 2 ? u"Relative" : intent == 1 ? u"Saturation"
                         : intent == 8 ? u"Absolute" : u"unknown";
    return qmx::wformat(u"%d (%ws)", intent, name);
}

std::u16string engineText(std::int32_t engine) {
    // Engine codes 0 to 2 are named; other values print as unknown beside the number.
    const char16_t* name = engine == 0 ? u"OS" : engine == 1 ? u"IccProfLib" : engine == 2 ? u"bypass" : u"unknown";
    return qmx::wformat(u"%d (%ws)", engine, name);
}

std::u16string joined(const std::vector<std::u16string>& values) {
    std::u16string text;
    // Puts ", " between values but not before the first; an empty list shows as (none).
    for (const auto& v : values) text += (text.empty() ? u"" : u", ") + v;
    return text.empty() ? u"(none)" : text;
}

int run(const std::vector<std::string>& args) {
    if (args.size() != 2) return usageError("config");
    // A false answer from filesNamed gives exit 2 before any product is loaded.
    if (!filesNamed({args[1]})) return 2;
    std::unique_ptr<Product> loaded = loadProductArgument(args[0]);
    if (!loaded) return 1;
    Product& product = *loaded;
    std::unique_ptr<Preset> preset = loadPresetFile(args[1]);
    if (!preset) return 1;
    // presetOfProduct decides whether the preset belongs to this product; false stops with exit 1
    // before the report starts.
    if (!presetOfProduct(*preset, product)) return 1;

    qmx::printOut(u"\nPreset \"%ws\" of %ws\n", preset->getName(), product.getID());
    row("Speed", preset->getSpeed());
    row("Substrate", preset->getSubstrate());
    row("Paper type", preset->getPaperType());
    row("Colour mode", preset->getColorMode());

    heading("Configuration");
    // Any std::exception from getConfig ends this section with one row naming it; rows already
    // printed stay, and the offered choices still follow.
    try {
        Product::configPaths c = product.getConfig(preset.get());
        // An empty ICC path marks no matching configuration; the rows below still print the empty
        // paths and the numeric fields.
        if (c.iccPath[0] == 0) row("", std::u16string(u"(no configuration matches the preset)"));
        row("ICC profile", std::u16string(c.iccPath));
        row("Driver settings", std::u16string(c.dmPath));
        row("Second settings", std::u16string(c.sspPath));
        row("Intent", intentText(c.intent));
        row("Engine", engineText(c.engine));
        row("Adjustments", qmx::wformat(u"red %g, green %g, blue %g, contrast %g, brightness %g, saturation %g", c.redAdj,
                                        c.greenAdj, c.blueAdj, c.contrastAdj, c.brightnessAdj, c.saturationAdj));
    } catch (const std::exception& e) {
        row("", qmx::fromUtf8(std::string("(the product's colour offsets hold no number: ") + e.what() + ")"));
    }

    heading("Offered for the preset");
    // Each flag that is set adds its mode name in fixed order: photo, graphic, grey, classic.
    Product::supportedColorModes modes = product.getSupportedColorModes(preset.get());
    std::vector<std::u16string> modeNames;
    if (modes.photo) modeNames.push_back(u"Photographic");
    if (modes.graphic) modeNames.push_back(u"Graphic");
    if (modes.grey) modeNames.push_back(u"Greyscale");
    if (modes.classic) modeNames.push_back(u"Classic");
    row("Colour modes", joined(modeNames));
    row("Paper types", joined(product.getSupportedPaperTypes(preset.get())));
    row("Substrates", joined(product.getSupportedSubstrates(preset.get())));
    return 0;
}

// needsMachine is true, so the command refuses to run until machineReady agrees.
RegisterCommand reg({"config", "PRODUCT PRESET_FILE",
                     "the colour configuration a preset selects in a product (an id or a definition file)", run, true});

}  // namespace
