// qmx4 preview chart|palette ... FILE.png: what would be printed, drawn at a pixel size on a memory
// bitmap as the colour-match wizard's preview is, and written as a PNG picture.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "Preconditions.h"
#include "Arguments.h"
#include "ColorChart.h"
#include "Command.h"
#include "Offscreen.h"
#include "Palette.h"
#include "PresetFile.h"
#include "SheetLayout.h"
#include "platform/ports/Console.h"
#include "platform/ports/Drawing.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"
#include "product/Product.h"

namespace {

// A picture of at most 6000 × 6000 pixels (a 144 MB bitmap).
constexpr int largestSide = 6000;

struct PreviewOptions {
    int width = 0, height = 0;
    int chromaStep = 2, lightnessStep = 1;  // chart
    std::unique_ptr<Product> product;       // chart: its palette graphic and name go below the drawing
    int page = 1;                           // palette: numbered from 1
};

// "WxH", each 1 to largestSide.
bool parseSize(const std::string& text, int& width, int& height) {
    std::size_t x = text.find('x');
    return x != std::string::npos && parseInRange(text.substr(0, x), width, 1, largestSide) &&
           parseInRange(text.substr(x + 1), height, 1, largestSide);
}

// The options after the positional arguments, those of `kind` only; false after a line on
// standard error.
bool parseOptions(const std::string& kind, const std::vector<std::string>& args, std::size_t from,
                  PreviewOptions& options) {
    const bool chart = kind == "chart";
    for (std::size_t i = from; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            qmx::printErr("qmx4: %s needs a value\n", args[i]);
            return false;
        }
        const std::string& value = args[i + 1];
        if (args[i] == "--size") {
            if (parseSize(value, options.width, options.height)) continue;
            qmx::printErr("qmx4: \"%s\" is no size: WIDTHxHEIGHT in pixels, each 1 to %i\n", value, largestSide);
        } else if (chart && args[i] == "--steps") {
            if (parseSteps(value, options.chromaStep, options.lightnessStep)) continue;
            qmx::printErr("qmx4: \"%s\" are no steps: small, medium or large\n", value);
        } else if (chart && args[i] == "--product") {
            // An id names a definition in the products folder, never a path elsewhere.
            bool plain = !value.empty() && value[0] != '.' && value.find_first_of("/\\") == std::string::npos;
            if (plain) options.product = std::make_unique<Product>(Product::getExpectedPath(qmx::fromUtf8(value)));
            if (plain && !options.product->getID().empty()) continue;
            qmx::printErr("qmx4: \"%s\" is no valid installed product\n", value);
        } else if (!chart && args[i] == "--page") {
            if (parseInRange(value, options.page, 1, 1000000)) continue;
            qmx::printErr("qmx4: \"%s\" is no page: a number from 1\n", value);
        } else {
            qmx::printErr("qmx4: unknown option \"%s\"\n", args[i]);
        }
        return false;
    }
    return true;
}

// Writes the context's bitmap to the file the user named; false after a line on standard error.
bool save(qmx::DrawingContext& dc, const std::string& file, std::u16string& written) {
    std::optional<std::u16string> path = absolutePath(file);
    if (!path) return false;
    written = *path;
    if (qmx::DrawingPort::current().saveBitmap(dc, written)) return true;
    qmx::printErr("qmx4: no picture was written to %s\n", file);
    return false;
}

std::unique_ptr<qmx::DrawingContext> bitmapOf(const PreviewOptions& options) {
    auto dc = qmx::DrawingPort::current().createBitmapContext(options.width, options.height);
    if (!dc) qmx::printErr("qmx4: no bitmap of %d x %d pixels can be made\n", options.width, options.height);
    return dc;
}

// Whether the chart laid out on `width` by `height` pixels has a pixel for every tile and every line
// of text (a font 0 pixels high would be drawn at the font's own size, over the whole picture).
bool chartIsDrawable(int width, int height) {
    const SheetLayout layout = ColorChart::layout(width, height);
    return layout.cellWidth >= 1 && layout.cellHeight >= 1 && layout.nameFontHeight >= 1 && layout.labelFontHeight >= 1;
}

int previewChart(const std::vector<std::string>& args) {
    std::uint32_t color = 0;
    if (!readColorArgument(args[1], color)) return 2;
    PreviewOptions options;
    options.width = 600;
    options.height = 800;
    if (!parseOptions("chart", args, 3, options)) return 2;
    if (!chartIsDrawable(options.width, options.height)) {
        int width = 1, height = 1;
        while (!chartIsDrawable(width, largestSide)) ++width;
        while (!chartIsDrawable(largestSide, height)) ++height;
        qmx::printErr("qmx4: %d x %d pixels are too small to draw the colour chart: it needs at least %d x %d\n",
                      options.width, options.height, width, height);
        return 1;
    }

    Offscreen offscreen;
    auto dc = bitmapOf(options);
    if (!dc) return 1;
    if (ColorChart().PrintColorChart(color, options.chromaStep, options.lightnessStep, *dc, options.product.get(), nullptr,
                                     options.width, options.height) < 0) {
        qmx::printErr("qmx4: the colour chart could not be drawn on a bitmap of %d x %d pixels; no picture was written\n",
                      options.width, options.height);
        return 1;
    }
    std::u16string png;
    if (!save(*dc, args[2], png)) return 1;
    qmx::printOut(u"Colour chart preview (%i x %i pixels): %ws\n", options.width, options.height, png);
    return 0;
}

// The part of the area the palette sheet is drawn on: all of it, unless its circles would be more
// than a tenth out of round; then the largest part at its top left in the page's own proportions.
std::pair<int, int> paletteArea(int width, int height) {
    const SheetLayout layout(width, height, paletteProportions);
    const int wide = layout.cellWidth, high = layout.cellHeight;
    if (std::abs(wide - high) * 10 <= std::max(wide, high)) return {width, height};
    const double round = paletteProportions.cellWidth / paletteProportions.cellHeight;  // height / width
    if (width * round <= height) return {width, std::max(1, static_cast<int>(width * round))};
    return {std::max(1, static_cast<int>(height / round)), height};
}

int previewPalette(const std::vector<std::string>& args) {
    PreviewOptions options;
    options.width = 827;  // an A4 page at 100 pixels an inch
    options.height = 1169;
    if (!parseOptions("palette", args, 3, options)) return 2;
    std::unique_ptr<Preset> preset = loadPresetFile(args[1]);
    if (!preset) return 1;
    std::unique_ptr<Product> product = loadProductOf(*preset);
    if (!product) return 1;
    if (preset->getSwatchCount() == 0) {
        qmx::printErr(u"qmx4: the preset \"%ws\" has no swatches: there is no palette to show\n", preset->getName());
        return 1;
    }

    Offscreen offscreen;
    auto dc = bitmapOf(options);
    if (!dc) return 1;
    const auto [width, height] = paletteArea(options.width, options.height);
    const int pages = Palette(preset.get()).PrintPalette(*dc, product.get(), width, height, options.page - 1);
    if (pages < 0) {
        qmx::printErr("qmx4: %d x %d pixels cannot hold a single swatch\n", options.width, options.height);
        return 1;
    }
    if (options.page > pages) {
        qmx::printErr("qmx4: the palette has %d page(s) at this size, numbered from 1\n", pages);
        return 1;
    }
    std::u16string png;
    if (!save(*dc, args[2], png)) return 1;
    const std::string area = width == options.width && height == options.height
                                 ? std::string()
                                 : qmx::nformat("; the page on %d x %d of them, in its own proportions", width, height);
    qmx::printOut(u"Page %d of %d of the palette of \"%ws\" (%d x %d pixels%s): %ws\n", options.page, pages,
                  preset->getName(), options.width, options.height, area, png);
    return 0;
}

int run(const std::vector<std::string>& args) {
    if (args.size() >= 3 && !filesNamed({args[2], args[0] == "palette" ? args[1] : args[2]})) return 2;
    if (args.size() >= 3 && args[0] == "chart") return previewChart(args);
    if (args.size() >= 3 && args[0] == "palette") return previewPalette(args);
    return usageError("preview");
}

RegisterCommand reg({"preview",
                     "chart COLOR FILE.png [--size WxH] [--steps small|medium|large] [--product ID]  |  "
                     "preview palette PRESET_FILE FILE.png [--size WxH] [--page N]",
                     "draw what would be printed at a pixel size into a PNG file: the colour chart around COLOR "
                     "(600x800 unless given, with the product's graphic and name when one is named), or one page of a "
                     "preset's palette sheet (827x1169 and page 1 unless given; circles in the input colours)",
                     run, true});

}  // namespace
