// qmx4 products: the installed product definitions with their validation outcome, the products
// listed for the printers of the machine, and which product each printer is matched to.
#include <vector>

#include "Command.h"
#include "ValidationText.h"
#include "paths/Folders.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Spooler.h"
#include "product/ProductList.h"

namespace {

void definitions() {
    std::u16string folder = Product::getFolderPath();
    qmx::printOut(u"\nInstalled product definitions in %ws\n", folder);
    auto found = folder.empty() ? std::nullopt : folders::search(folder + u"*.ovprod.xml");
    if (!found) {
        qmx::printOut("  (none: see qmx4 machine init)\n");
        return;
    }
    for (const std::u16string& name : *found) {
        // A name that is no UTF-8 is listed with \xNN for its bytes: no such file can be opened.
        if (!qmx::FilesPort::current().fileExists(folder + name))
            qmx::printOut(u"  %-32ws the file's name is not UTF-8, so it cannot be read: rename the file\n", name);
        else
            qmx::printOut(u"  %-32ws %ws\n", name, validationOutcome(Product::validate(folder + name)));
    }
}

void printers(const ProductList& list) {
    std::vector<qmx::PrinterInfo2> all;
    qmx::SpoolerPort::current().enumPrinters(qmx::PRINTER_ENUM_LOCAL | qmx::PRINTER_ENUM_CONNECTIONS, all);
    qmx::printOut("\nPrinters and their products: %i\n", static_cast<int>(all.size()));
    for (const qmx::PrinterInfo2& printer : all) {
        // As the maintenance program matches them: the printer's driver name against each entry's.
        std::u16string driver = ProductList::getPrinterModelName(printer.printerName);
        std::u16string product = u"(no installed product)";
        for (int i = 0; i < list.getCount(); ++i)
            if (list.getOEMName(i) == driver) product = list.getProductID(i);
        qmx::printOut(u"  \"%ws\"  driver \"%ws\"  ->  %ws\n", printer.printerName, driver, product);
    }
}

int run(const std::vector<std::string>& args) {
    if (!args.empty()) return usageError("products");
    definitions();

    ProductList list;
    int count = list.loadProductNames();
    qmx::printOut("\nValid products whose driver has a printer: %i\n", count < 0 ? 0 : count);
    for (int i = 0; i < list.getCount(); ++i)
        qmx::printOut(u"  %-16ws %-32ws driver \"%ws\"\n  %16s %ws\n", list.getProductID(i), list.getProductName(i),
                      list.getOEMName(i), "", list.getProductFilePath(i));
    printers(list);
    return count < 0 ? 1 : 0;
}

RegisterCommand reg({"products", "", "the installed products, their validation, and the printers they serve", run, true});

}  // namespace
