// Printers are matched to products by their driver: a product serves the printers whose driver
// name equals its printer_name exactly.
#include <vector>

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

bool Product::OEMPrinterExists(const std::u16string& driverName) {
    int count = 0;
    for (const qmx::PrinterInfo2& printer : printerList())
        if (printer.driverName == driverName) ++count;
    return count >= 1;
}
