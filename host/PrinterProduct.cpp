#include "PrinterProduct.h"

#include <vector>

#include "paths/Folders.h"
#include "platform/ports/Console.h"
#include "platform/ports/Spooler.h"
#include "product/Product.h"
#include "xml/XmlValidation.h"

namespace {

std::unique_ptr<Product> productFor(const std::u16string& driverName) {
    const std::u16string folder = Product::getFolderPath();
    for (const std::u16string& name : folders::search(folder + u"*.ovprod.xml").value_or(std::vector<std::u16string>{})) {
        const std::u16string path = folder + name;
        if (!validateAgainstSchemas({path}, {Product::getSchemaPath()})) continue;
        auto product = std::make_unique<Product>();
        if (product->loadDocument(path, true) && product->getPrinterName() == driverName) return product;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Product> productOfPrinter(const std::u16string& printerName) {
    auto printer = qmx::SpoolerPort::current().openPrinter(printerName);
    qmx::PrinterInfo2 info;
    if (!printer || !printer->getPrinter(info)) {
        qmx::printErr(u"qmx4: there is no printer \"%ws\"\n", printerName);
        return nullptr;
    }
    printer.reset();
    std::unique_ptr<Product> product = productFor(info.driverName);
    if (!product) qmx::printErr(u"qmx4: no valid product has the printer name \"%ws\" (the printer's driver)\n", info.driverName);
    return product;
}
