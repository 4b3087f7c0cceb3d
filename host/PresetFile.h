#pragma once
#include <memory>
#include <string>

#include "preset/Preset.h"
#include "product/Product.h"

// A preset file named on the command line, loaded for the product its own "prod_id" names (with
// the schema check and the product check of every load). Null, after a message on standard error,
// when it is not a valid preset.
std::unique_ptr<Preset> loadPresetFile(const std::string& argument);

// The installed product the preset belongs to, loaded with every check of a validated load. Null,
// after a message on standard error, when it is not installed or not valid.
std::unique_ptr<Product> loadProductOf(Preset& preset);

// Whether the file lies in the user's own preset folder of the preset's product: the only presets
// a person may change.
bool isUserPreset(const Preset& preset, const std::string& argument);

// A colour value as "R G B" decimal numbers and as #RRGGBB.
std::u16string colorText(std::uint32_t color);
