#pragma once
// The product of a printer of the machine, for the commands that show a printer's ink or print
// through its driver settings, and the preset those settings carry.
#include <memory>
#include <string>

class Preset;
class Product;

// The installed product, valid against its schema, whose printer name is the printer's driver
// name (the last one listed when several are). Null when the spooler does not know the printer or no product has that name; a line on
// standard error then says which.
std::unique_ptr<Product> productOfPrinter(const std::u16string& printerName);

// The installed product, valid against its schema, whose printer name is `driverName` (the last
// one listed when several are); null when none is.
std::unique_ptr<Product> productFor(const std::u16string& driverName);

// Packs the preset into the printer's stored driver settings, where the driver keeps the preset
// it prints with; false after a line on standard error saying why not.
bool packIntoPrinterSettings(const std::u16string& printerName, Preset& preset);

// Packs the product's default preset into a new printer's driver settings, as its driver's
// installation would, and says so; false after a line on standard error saying why not.
bool packDefaultPreset(const std::u16string& printerName, Product& product);
