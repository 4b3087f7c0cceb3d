// Printers are matched to products by their driver: a product serves the printers whose driver
// name equals its printer_name exactly, and when several do, the last one listed serves them.
#include <vector>

#include "paths/Folders.h"
#include "platform/ports/Spooler.h"
#include "product/Product.h"
#include "product/ProductList.h"

namespace {

// The local printers and the user's printer connections; none when they cannot be listed.
std::vector<qmx::PrinterInfo2> printerList() {
    std::vector<qmx::PrinterInfo2> printers;
    if (!qmx::SpoolerPort::current().enumPrinters(qmx::PRINTER_ENUM_LOCAL | qmx::PRINTER_ENUM_CONNECTIONS, printers))
        printers.clear();
    return printers;
}

}  // namespace

std::u16string ProductList::getPrinterModelName(const std::u16string& printerName) {
    for (const qmx::PrinterInfo2& printer : printerList())
        if (printer.printerName == printerName) return printer.driverName;
    return {};
}

std::unique_ptr<Product> ProductList::productForDriver(const std::u16string& driverName, Product::Check check) {
    if (check == Product::Check::full) {
        Keep keep{driverName, nullptr};
        ProductList().list(nullptr, &keep);
        return std::move(keep.product);
    }
    std::unique_ptr<Product> match;
    const std::u16string folder = Product::getFolderPath();
    if (folder.empty()) return nullptr;
    for (const std::u16string& name : folders::search(folder + u"*.ovprod.xml").value_or(std::vector<std::u16string>{})) {
        auto product = std::make_unique<Product>();
        if (product->load(folder + name, check) == Product::product_valid && product->getPrinterName() == driverName)
            match = std::move(product);
    }
    return match;
}

bool Product::OEMPrinterExists(const std::u16string& driverName) {
    int count = 0;
    for (const qmx::PrinterInfo2& printer : printerList())
        if (printer.driverName == driverName) ++count;
    return count >= 1;
}
