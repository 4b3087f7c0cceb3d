#pragma once
#include <cstdint>
#include <functional>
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


// Changes one of the user's own presets in its file: refused (with a message) for any other
// preset; the file's lock is held from the read to the write, so changes made at once are all
// kept. `change` answers 0 with the line that reports the change in `report`, or else the exit
// code (after its own message) and the file stays as it was. Answers the exit code.
int changeUserPreset(const std::string& file, const std::function<int(Preset&, std::u16string& report)>& change);
