#pragma once
// The product a command works with, named on the command line, and the presets that belong to it.
#include <memory>
#include <string>

#include "preset/Preset.h"
#include "product/Product.h"

// PRODUCT on the command line: a definition file, or the id of an installed product; loaded with
// the validation of every load. Null, after a message on standard error, when it is neither.
std::unique_ptr<Product> loadProductArgument(const std::string& argument);

// Whether the preset is one of the product's; else says so on standard error.
bool presetOfProduct(Preset& preset, Product& product);
