/*
 * Finds the installed product behind a printer's driver name and writes presets into the driver
 * settings the spooler keeps for that printer. productOfPrinter reads the driver name through the
 * spooler and hands it to productFor. packDefaultPreset loads the product's default preset file
 * and passes it to packIntoPrinterSettings. That function reads the printer's settings, compresses
 * the preset into their blob and writes the whole settings back. Each failure prints one line on
 * standard error and returns null or false.
 */
#include "PrinterProduct.h"

#include <optional>
#include <vector>

#include "PrinterSettings.h"
#include "platform/ports/Console.h"
#include "platform/ports/DriverSettings.h"
#include "platform/ports/MessageBox.h"
#include "platform/ports/Spooler.h"
#include "preset/Preset.h"
#include "product/Product.h"
#include "product/ProductList.h"

std::unique_ptr<Product> productFor(const std::u16string& driverName) {
    return ProductList::productForDriver(driverName, Product::Check::schema);
}

std::unique_ptr<Product> productOfPrinter(const std::u16string& printerName) {
    auto printer = qmx::SpoolerPort::current().openPrinter(printerName);
    qmx::PrinterInfo2 info;
    if (!printer || !printer->getPrinter(info)) {
        qmx::printErr(u"qmx4: %ws\n", qmx::noPrinterText(printerName));
        return nullptr;
    }
    // The handle is released once info holds the driver name, because the product lookup needs
    // only that name.
    printer.reset();
    std::unique_ptr<Product> product = productFor(info.driverName);
    if (!product) qmx::printErr(u"qmx4: no valid product has the printer name \"%ws\" (the printer's driver)\n", info.driverName);
    return product;
}

bool packIntoPrinterSettings(const std::u16string& printerName, Preset& preset) {
    auto printer = qmx::SpoolerPort::current().openPrinter(printerName);
    if (!printer) {
        qmx::printErr(u"qmx4: %ws\n", qmx::noPrinterText(printerName));
        return false;
    }
    // The first call, with an empty buffer, asks the driver how many bytes its settings take. A
    // size that is not positive or is above maxSize gives an empty buffer instead of a buffer of
    // that size.
    std::int32_t size = printer->documentProperties({}, {}, 0);
    std::vector<std::uint8_t> fetched(size > 0 && static_cast<std::size_t>(size) <= qmx::driver_settings::maxSize ? size : 0);
    std::optional<PrinterSettings> settings;
    // Only an IDOK answer is parsed, and settings stay empty when PrinterSettings::of rejects the
    // bytes, so both cases end in the "no place for a preset" message.
    if (printer->documentProperties(fetched, {}, qmx::DM_OUT_BUFFER) == qmx::IDOK) settings = PrinterSettings::of(std::move(fetched));
    if (!settings) {
        qmx::printErr(u"qmx4: the driver settings of \"%ws\" have no place for a preset\n", printerName);
        return false;
    }
    // The preset is compressed into the blob inside the fetched settings, so the bytes written
    // back on the next step already carry it.
    if (!preset.compress(settings->presetBlob())) {
        qmx::printErr("qmx4: the preset does not fit into the %u bytes the driver keeps for it\n", Preset::blobSize);
        return false;
    }
    if (!printer->setPrinterSettings(settings->bytes())) {
        qmx::printErr(u"qmx4: the driver settings of \"%ws\" cannot be changed\n", printerName);
        return false;
    }
    return true;
}

bool packDefaultPreset(const std::u16string& printerName, Product& product) {
    Preset preset(product.getID());
    // The default preset is the file default.ovpreset.xml in the product's global preset folder.
    if (!preset.loadFromFile(Preset::getGlobalFolderPath(product.getID()) + u"default.ovpreset.xml")) {
        qmx::printErr(u"qmx4: product %ws has no valid default preset: the driver settings carry none\n", product.getID());
        return false;
    }
    if (!packIntoPrinterSettings(printerName, preset)) return false;
    qmx::printOut(u"Its driver settings carry the default preset of %ws\n", product.getID());
    return true;
}
