#pragma once
// What the host knows about a printer beyond the spooler: the installed product its driver serves,
// and the preset its driver settings carry.
#include <memory>
#include <string>

#include "preset/Preset.h"
#include "product/Product.h"

// The installed product, valid against its schema, whose printer name is the printer's driver
// name; null when none is.
std::unique_ptr<Product> productFor(const std::u16string& driverName);

// The product of the printer of that name; null after a line on standard error when there is no
// such printer or no product for its driver.
std::unique_ptr<Product> productOfPrinter(const std::u16string& printerName);

// Packs the preset into the printer's stored driver settings, where the driver keeps the preset
// it prints with; false after a line on standard error saying why not.
bool packIntoPrinterSettings(const std::u16string& printerName, Preset& preset);
