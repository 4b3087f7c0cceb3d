#pragma once
// What the colour-match wizard is run with from the command line: the printer, the product that
// serves it, a preset of that product, the user's language, and the wizard's parameters over them
// (a new swatch, with the suggestion offered).
#include <memory>
#include <string>

#include "WizardParams.h"
#include "language/Language.h"
#include "preset/Preset.h"
#include "product/Product.h"

struct WizardSession {
    std::unique_ptr<qmx::PrinterHandle> printer;
    std::unique_ptr<Product> product;
    std::unique_ptr<Preset> preset;
    std::unique_ptr<Language> language;
    WizardParams params;
};

// Null, after a message on standard error, when the printer, its product or the preset is missing.
std::unique_ptr<WizardSession> openWizardSession(const std::string& printerName, const std::string& presetFile);
