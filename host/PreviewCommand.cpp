// qmx4 preview palette PRESET_FILE FILE.png [--size WxH] [--page N]: a drawing of the suite as a
// program shows it in a window, made at a pixel size on a memory bitmap and written as a PNG picture.
#include <filesystem>

#include "Command.h"
#include "OffscreenDrawing.h"
#include "Palette.h"
#include "PresetFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Drawing.h"
#include "platform/ports/Text.h"

namespace {

// What every preview takes after its own arguments.
struct PreviewOptions {
    int width = 827;  // an A4 page at 100 pixels an inch
    int height = 1169;
    int page = 0;
};

// A picture of at most 6000 × 6000 pixels (a 144 MB bitmap).
constexpr int largestSide = 6000;

// Reads "--size WxH" and "--page N" from args[first] on; false after a message for anything else.
bool readOptions(const std::vector<std::string>& args, std::size_t first, PreviewOptions& options) {
    for (std::size_t i = first; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return false;
        const std::string& value = args[i + 1];
        if (args[i] == "--size") {
            const std::size_t x = value.find('x');
            if (x == std::string::npos || !parseInRange(value.substr(0, x), options.width, 1, largestSide) ||
                !parseInRange(value.substr(x + 1), options.height, 1, largestSide)) {
                qmx::printErr("qmx4: the size is WIDTHxHEIGHT in pixels, each 1 to %d\n", largestSide);
                return false;
            }
        } else if (args[i] == "--page") {
            if (!parseInRange(value, options.page, 0, 1000000)) {
                qmx::printErr("qmx4: the page is a number from 0\n");
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

int previewPalette(const std::vector<std::string>& args) {
    PreviewOptions options;
    if (args.size() < 3 || !readOptions(args, 3, options)) return usageError("preview");
    std::unique_ptr<Preset> preset = loadPresetFile(args[1]);
    if (!preset) return 1;
    std::unique_ptr<Product> product = loadProductOf(*preset);
    if (!product) return 1;
    if (preset->getSwatchCount() == 0) {
        qmx::printErr(u"qmx4: the preset \"%ws\" has no swatches: there is no palette to show\n", preset->getName());
        return 1;
    }

    OffscreenDrawing offscreen;
    qmx::Drawing& drawing = qmx::DrawingPort::current();
    std::unique_ptr<qmx::DrawingContext> dc = drawing.createBitmapContext(options.width, options.height);
    if (!dc) {
        qmx::printErr("qmx4: no bitmap of %d x %d pixels can be made\n", options.width, options.height);
        return 1;
    }
    const int pages = Palette(preset.get()).PrintPalette(*dc, product.get(), options.width, options.height, options.page);
    if (pages < 0) {
        qmx::printErr("qmx4: %d x %d pixels cannot hold a single swatch\n", options.width, options.height);
        return 1;
    }
    if (options.page >= pages) {
        qmx::printErr("qmx4: the palette has %d page(s) at this size, numbered from 0\n", pages);
        return 1;
    }
    const std::u16string png = qmx::fromUtf8(std::filesystem::absolute(args[2]).string());
    if (!drawing.saveBitmap(*dc, png)) {
        qmx::printErr("qmx4: no picture was written to %s\n", args[2]);
        return 1;
    }
    qmx::printOut(u"Page %d of %d of the palette of \"%ws\" (%d x %d pixels): %ws\n", options.page + 1, pages,
                  preset->getName(), options.width, options.height, png);
    return 0;
}

int run(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "palette") return previewPalette(args);
    return usageError("preview");
}

RegisterCommand reg({"preview", "palette PRESET_FILE FILE.png [--size WxH] [--page N]",
                     "draw a preset's palette sheet (one page, circles in the input colours) at a pixel size into a PNG "
                     "file; 827x1169 and page 0 unless given",
                     run, true});

}  // namespace
