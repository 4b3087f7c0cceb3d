#pragma once
// What the host hands the colour-match wizard and gets back: the swatch being made (input colour,
// output colour, name) and what the pages need to show and print it.
#include <cstdint>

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
