#pragma once
// What the host hands the colour-match wizard and gets back: the swatch being made (input colour,
// output colour, name) and what the pages need to show and print it.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/ports/MessageBox.h"
#include "platform/ports/Spooler.h"

class Language;
class Preset;
class Product;

struct WizardParams {
    std::uint32_t input = 0;   // the colour of the artwork to replace (0x00BBGGRR)
    std::uint32_t output = 0;  // the colour printed in its place: the centre of the charts
    char16_t name[256] = {};   // the swatch's name, zero-terminated
    // True when `output` is already a chosen value (an existing swatch is edited); cleared once a
    // chart is printed.
    bool outputKnown = false;
    // True while the chart page offers the suggestion from the product's ICC profile.
    bool offerSuggestion = false;
    Language* language = nullptr;
    qmx::WindowHandle owner = nullptr;  // every page opens centred over it
    Preset* preset = nullptr;
    Product* product = nullptr;
    qmx::PrinterHandle* printer = nullptr;  // open; its level-2 information names the printer
};

// The swatch's name as text, and set from text (cut to the 255 characters the buffer holds).
inline std::u16string swatchName(const WizardParams& params) {
    return std::u16string(params.name, std::find(std::begin(params.name), std::end(params.name), u'\0'));
}
inline void setSwatchName(WizardParams& params, std::u16string_view name) {
    std::fill(std::begin(params.name), std::end(params.name), u'\0');
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), std::size(params.name) - 1), params.name);
}
