// qmx4 products: the installed product definitions with their validation outcome, the products
// listed for the printers of the machine, and which product each printer is matched to.
#include <vector>

#include "Command.h"
#include "ValidationText.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Spooler.h"
#include "product/ProductList.h"

namespace {

// Each definition with the outcome of its one check, which the listing made.
void definitions(const ProductList& list, bool searched) {
    qmx::printOut(u"\nInstalled product definitions in %ws\n", Product::getFolderPath());
    if (!searched) {
        qmx::printOut("  (none: see qmx4 machine init)\n");
        return;
    }
    const std::u16string folder = Product::getFolderPath();
    for (const ProductList::CheckedDefinition& definition : list.getChecked()) {
        // A name that is no UTF-8 is listed with \xNN for its bytes: no such file can be opened.
        if (!qmx::FilesPort::current().fileExists(folder + definition.fileName))
            qmx::printOut(u"  %-32ws the file's name is not UTF-8, so it cannot be read: rename the file\n",
                          definition.fileName);
        else
            qmx::printOut(u"  %-32ws %ws (%ws)\n", definition.fileName, validationOutcome(definition.result),
                          validationCode(definition.result));
    }
}

void printers(const ProductList& list) {
    std::vector<qmx::PrinterInfo2> all;
    qmx::SpoolerPort::current().enumPrinters(qmx::PRINTER_ENUM_LOCAL | qmx::PRINTER_ENUM_CONNECTIONS, all);
    qmx::printOut("\nPrinters and their products: %i\n", static_cast<int>(all.size()));
    for (const qmx::PrinterInfo2& printer : all) {
        // As the maintenance program matches them: the last entry for the printer's driver.
        std::u16string driver = ProductList::getPrinterModelName(printer.printerName);
        int entry = list.findDriver(driver);
        std::u16string product = entry < 0 ? u"(no installed product)" : list.getProductID(entry);
        qmx::printOut(u"  \"%ws\"  driver \"%ws\"  ->  %ws\n", printer.printerName, driver, product);
    }
}

int run(const std::vector<std::string>& args) {
    if (!args.empty()) return usageError("products");
    // One listing checks every definition once: its message boxes show once per failing product.
    ProductList list;
    int count = list.loadProductNames();
    definitions(list, count >= 0);

    qmx::printOut("\nValid products whose driver has a printer: %i\n", count < 0 ? 0 : count);
    for (int i = 0; i < list.getCount(); ++i)
        qmx::printOut(u"  %-16ws %-32ws driver \"%ws\"\n  %16s %ws\n", list.getProductID(i), list.getProductName(i),
                      list.getOEMName(i), "", list.getProductFilePath(i));
    printers(list);
    return count < 0 ? 1 : 0;
}

RegisterCommand reg({"products", "", "the installed products, their validation, and the printers they serve", run, true});

}  // namespace
