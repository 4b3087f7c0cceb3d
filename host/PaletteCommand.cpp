// qmx4 palette PRINTER PRESET_FILE: prints the preset's palette sheet (every swatch as a circle of its
// output colour, with its name and input values) through the printer's driver settings.
#include "Preconditions.h"
#include "Command.h"
#include "Offscreen.h"
#include "Palette.h"
#include "PresetFile.h"
#include "PrinterProduct.h"
#include "platform/ports/Console.h"
#include "platform/ports/Spooler.h"
#include "platform/ports/Text.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 2) return usageError("palette");
    if (!filesNamed({args[1]})) return 2;
    const std::u16string printerName = qmx::fromUtf8(args[0]);
    qmx::PrinterInfo2 info;
    auto printer = qmx::SpoolerPort::current().openPrinter(printerName);
    if (!printer || !printer->getPrinter(info)) {
        qmx::printErr(u"qmx4: %ws\n", qmx::noPrinterText(printerName));
        return 1;
    }
    printer.reset();
    std::unique_ptr<Preset> preset = loadPresetFile(args[1]);
    if (!preset) return 1;
    std::unique_ptr<Product> product = loadProductOf(*preset);
    if (!product) return 1;
    // The printer's driver takes presets of its own product only: any other sheet would be printed
    // with the settings of a preset it could not load.
    std::unique_ptr<Product> served = productOfPrinter(printerName);
    if (!served) return 1;
    if (served->getID() != product->getID()) {
        qmx::printErr(u"qmx4: the preset is one of %ws, the printer \"%ws\" serves %ws: nothing was printed\n",
                      product->getID(), printerName, served->getID());
        return 1;
    }
    if (preset->getSwatchCount() == 0) {
        qmx::printErr(u"qmx4: the preset \"%ws\" has no swatches: there is no palette to print\n", preset->getName());
        return 1;
    }

    Offscreen offscreen;
    Palette palette(preset.get());
    if (palette.Print(product.get(), &info) != qmx::S_OK) {
        qmx::printErr(u"qmx4: the palette could not be printed on \"%ws\"\n", printerName);
        return 1;
    }
    qmx::printOut(u"The palette of \"%ws\" was printed on \"%ws\" (the document \"Palette\")\n", preset->getName(),
                  printerName);
    return 0;
}

RegisterCommand reg({"palette", "PRINTER PRESET_FILE",
                     "print a preset's palette sheet through the printer's driver settings", run, true});

}  // namespace
