// qmx4 preview chart COLOR FILE.png [--size WxH] [--steps ...] [--product ID]: draws what would be
// printed at a pixel size, as the colour-match wizard's preview does, and writes it as a PNG.
#include <memory>
#include <string>
#include <vector>

#include "Arguments.h"
#include "ColorChart.h"
#include "Command.h"
#include "platform/embedded/ConsoleMessageBoxes.h"
#include "platform/ports/Console.h"
#include "platform/ports/Drawing.h"
#include "platform/ports/Text.h"
#include "platform/qt/QtUserInterface.h"
#include "product/Product.h"

namespace {

// The largest side of a preview, in pixels.
constexpr int largestSide = 8000;

struct PreviewOptions {
    int width = 600, height = 800;
    int chromaStep = 2, lightnessStep = 1;
    std::unique_ptr<Product> product;  // its palette graphic and name go below the drawing
};

// "WxH", each 1 to largestSide.
bool parseSize(const std::string& text, int& width, int& height) {
    std::size_t x = text.find('x');
    return x != std::string::npos && parseInRange(text.substr(0, x), width, 1, largestSide) &&
           parseInRange(text.substr(x + 1), height, 1, largestSide);
}

// The options after the positional arguments; false after a line on standard error.
bool parseOptions(const std::vector<std::string>& args, std::size_t from, PreviewOptions& options) {
    for (std::size_t i = from; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            qmx::printErr("qmx4: %s needs a value\n", args[i]);
            return false;
        }
        const std::string& value = args[i + 1];
        if (args[i] == "--size") {
            if (parseSize(value, options.width, options.height)) continue;
            qmx::printErr("qmx4: \"%s\" is no size: WIDTHxHEIGHT in pixels, each 1 to %i\n", value, largestSide);
        } else if (args[i] == "--steps") {
            if (parseSteps(value, options.chromaStep, options.lightnessStep)) continue;
            qmx::printErr("qmx4: \"%s\" are no steps: small, medium or large\n", value);
        } else if (args[i] == "--product") {
            // An id names a definition in the products folder, never a path elsewhere.
            bool plain = !value.empty() && value[0] != '.' && value.find_first_of("/\\") == std::string::npos;
            if (plain) options.product = std::make_unique<Product>(Product::getExpectedPath(qmx::fromUtf8(value)));
            if (plain && !options.product->getID().empty()) continue;
            qmx::printErr("qmx4: \"%s\" is no valid installed product\n", value);
        } else {
            qmx::printErr("qmx4: unknown option \"%s\"\n", args[i]);
        }
        return false;
    }
    return true;
}

int chart(const std::vector<std::string>& args) {
    std::uint32_t color = 0;
    if (!parseColor(args[1], color)) {
        qmx::printErr("qmx4: \"%s\" is no colour: R,G,B (each 0 to 255) or #RRGGBB\n", args[1]);
        return 2;
    }
    PreviewOptions options;
    if (!parseOptions(args, 3, options)) return 2;

    qmx::QtUserInterface screen(qmx::QtUserInterface::Screen::offscreen);
    qmx::ConsoleMessageBoxes consoleBoxes;
    qmx::ScopedAdapter<qmx::MessageBoxes> boxes(consoleBoxes);
    qmx::Drawing& drawing = qmx::DrawingPort::current();
    auto dc = drawing.createBitmapContext(options.width, options.height);
    if (!dc) {
        qmx::printErr("qmx4: no picture of %i x %i pixels can be made\n", options.width, options.height);
        return 1;
    }
    ColorChart().PrintColorChart(color, options.chromaStep, options.lightnessStep, *dc, options.product.get(), nullptr,
                                 options.width, options.height);
    const std::u16string file = qmx::fromUtf8(args[2]);
    if (!drawing.saveBitmap(*dc, file)) {
        qmx::printErr("qmx4: cannot write %s\n", args[2]);
        return 1;
    }
    qmx::printOut("Colour chart preview (%i x %i pixels): %s\n", options.width, options.height, args[2]);
    return 0;
}

int run(const std::vector<std::string>& args) {
    if (args.size() >= 3 && args[0] == "chart") return chart(args);
    return usageError("preview");
}

RegisterCommand reg({"preview", "chart COLOR FILE.png [--size WxH] [--steps small|medium|large] [--product ID]",
                     "draw the colour chart around COLOR at a pixel size (600x800 unless given) into a PNG file, with "
                     "the product's graphic and name below it when one is named",
                     run, true});

}  // namespace
