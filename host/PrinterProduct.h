#pragma once
// The product of a printer of the machine, for the commands that show a printer's ink.
#include <memory>
#include <string>

class Product;

// The installed product, valid against its schema, whose printer name is the printer's driver
// name. Null when the spooler does not know the printer or no product has that name; a line on
// standard error then says which.
std::unique_ptr<Product> productOfPrinter(const std::u16string& printerName);
