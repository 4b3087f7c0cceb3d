// qmx4 suggest PRODUCT PRESET_FILE COLOR: the output colour the colour-match wizard suggests for an
// input colour, through the ICC profile of the configuration the preset selects.
#include "Preconditions.h"
#include "Arguments.h"
#include "Command.h"
#include "HueMatchApp.h"
#include "PresetFile.h"
#include "ProductFile.h"
#include "platform/ports/Console.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 3) return usageError("suggest");
    if (!filesNamed({args[1]})) return 2;
    std::uint32_t input = 0;
    if (!readColorArgument(args[2], input)) return 2;
    std::unique_ptr<Product> product = loadProductArgument(args[0]);
    if (!product) return 1;
    std::unique_ptr<Preset> preset = loadPresetFile(args[1]);
    if (!preset || !presetOfProduct(*preset, *product)) return 1;
    std::uint32_t output = CHueMatchApp::getSuggestedOutput(input, product.get(), preset.get());
    qmx::printOut(u"Input      %ws\nSuggested  %ws\n", colorText(input), colorText(output));
    return 0;
}

RegisterCommand reg({"suggest", "PRODUCT PRESET_FILE COLOR",
                     "the output colour the colour-match wizard suggests for an input colour (R,G,B or #RRGGBB), "
                     "through the ICC profile the preset selects in the product",
                     run, true});

}  // namespace
