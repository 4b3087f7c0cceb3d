/*
 * Builds a WizardSession step by step: the product behind the printer, an open printer handle, the
 * preset file, and a language over the product. Any missing piece ends the build with null. The
 * wizard parameters are then pointed at the objects the session owns.
 */
#include "WizardSession.h"

#include "PresetFile.h"
#include "PrinterProduct.h"
#include "ProductFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "settings/GlobalSettings.h"

std::unique_ptr<WizardSession> openWizardSession(const std::string& printerName, const std::string& presetFile) {
    auto session = std::make_unique<WizardSession>();
    const std::u16string name = qmx::fromUtf8(printerName);
    session->product = productOfPrinter(name);
    if (!session->product) return nullptr;
    session->printer = qmx::SpoolerPort::current().openPrinter(name);
    // The product lookup comes first, so a printer without a product stops before it is opened.
    if (!session->printer) {
        qmx::printErr(u"qmx4: %ws\n", qmx::noPrinterText(name));
        return nullptr;
    }
    session->preset = loadPresetFile(presetFile);
    // The preset must also belong to this printer's product.
    if (!session->preset || !presetOfProduct(*session->preset, *session->product)) return nullptr;
    session->language = std::make_unique<Language>(session->product.get());
    session->language->setLanguage(GlobalSettings().getLanguage());

    WizardParams& p = session->params;
    p.offerSuggestion = true;
    // These are raw pointers into the session's own objects, so the parameters are valid only
    // while the session lives.
    p.language = session->language.get();
    p.preset = session->preset.get();
    p.product = session->product.get();
    p.printer = session->printer.get();
    return session;
}
