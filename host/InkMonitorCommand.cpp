// qmx4 ink-monitor PRINTER: the ink monitor dialog of the printer's product in a window of the
// desktop, opened as the printer driver's user interface opens it.
#include <memory>

#include "Command.h"
#include "InkMonUI.h"
#include "PrinterProduct.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "platform/qt/QtUserInterface.h"
#include "product/Product.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError("ink-monitor");
    if (!qmx::QtUserInterface::desktopAvailable()) {
        qmx::printErr("qmx4: the ink monitor needs a desktop session (no display found); qmx4 ink shows the levels as text, "
                      "qmx4 screenshot ink draws the dialog into a picture\n");
        return 1;
    }
    const std::u16string printerName = qmx::fromUtf8(args[0]);
    std::unique_ptr<Product> product = productOfPrinter(printerName);
    if (!product) return 1;
    qmx::QtUserInterface desktop;
    InkMonParams params{printerName.c_str(), nullptr, product.get()};
    InkMonUI().launchUI(&params);
    return 0;
}

RegisterCommand reg({"ink-monitor", "PRINTER", "open the ink monitor dialog of the printer's product on the desktop", run, true});

}  // namespace
