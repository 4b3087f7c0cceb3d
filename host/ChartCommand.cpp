// qmx4 chart PRINTER COLOR [--steps small|medium|large]: prints the colour chart of 225 tiles
// around a colour on a printer, through the printer's driver settings, as the colour-match wizard
// does: the job reaches the printer's queue as a PDF.
#include <memory>
#include <string>
#include <vector>

#include "Arguments.h"
#include "ColorChart.h"
#include "Command.h"
#include "PresetFile.h"
#include "Offscreen.h"
#include "PrinterProduct.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "product/Product.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--steps")) return usageError("chart");
    std::uint32_t color = 0;
    if (!readColorArgument(args[1], color)) return 2;
    int chroma = 2, lightness = 1;
    if (args.size() == 4 && !parseSteps(args[3], chroma, lightness)) {
        qmx::printErr("qmx4: \"%s\" are no steps: small, medium or large\n", args[3]);
        return 2;
    }
    qmx::PrinterInfo2 printer;
    printer.printerName = qmx::fromUtf8(args[0]);
    std::unique_ptr<Product> product = productOfPrinter(printer.printerName);
    if (!product) return 1;

    // Pages are drawn by Qt without a display; the print set-up's boxes go to standard error.
    Offscreen offscreen;
    if (ColorChart().Print(color, chroma, lightness, product.get(), nullptr, &printer) != qmx::S_OK) return 1;
    qmx::printOut(u"Colour chart around %ws (chroma step %i, lightness step %i) sent to \"%ws\"\n", colorText(color), chroma,
                  lightness, printer.printerName);
    return 0;
}

RegisterCommand reg({"chart", "PRINTER COLOR [--steps small|medium|large]",
                     "print the colour chart around COLOR (R,G,B or #RRGGBB) through the printer's driver settings "
                     "(steps medium unless given)",
                     run, true});

}  // namespace
