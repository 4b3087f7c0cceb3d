// A product definition (ov_prod) through the validated load the suite uses for every product file,
// then every answer the suite takes from it, with the colour configuration of a sample preset, and
// its printer description (PPD).
#include <memory>
#include <stdexcept>

#include "FuzzMachine.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"
#include "product/Product.h"
#include "product/ProductPpd.h"

using qmx::fuzz::FuzzMachine;

namespace {

std::unique_ptr<Preset> samplePreset() {
    auto preset = std::make_unique<Preset>(u"VJ1618-CMYK");
    preset->loadFromFile(qmx::fromUtf8((FuzzMachine::sourceData() / "presets/VJ1618-CMYK/default.ovpreset.xml").string()));
    return preset;
}

// Every getter a report of the product calls; the number conversions' documented exceptions are
// the answer for a number that is no number.
void readAll(Product& p, Preset& preset) {
    p.getID(), p.getProductName(), p.getPrinterName(), p.getOEMBrand(), p.getOEMURL(), p.getMainURL();
    p.getEduURL(), p.getSupportURL(), p.getInkVendingURL(), p.getStatusMonType(), p.getStatusMonRicohDLL();
    p.getStepRepeatType(), p.getTrackerBirdID(), p.getTrackerBirdURL();
    p.showBuyInkButton(), p.showEducationButton(), p.showRemoteAccessButton(), p.showTechSupportButton();
    p.supportsRegistrationMarks(), p.useCutter();
    p.supportsPhotoMode(), p.supportsGraphicMode(), p.supportsGreyscaleMode(), p.supportsClassicMode();
    p.supportsHighQuality(), p.supportsHighSpeed(), p.supportsAdvPhoto();
    p.getNozzleCheckPRN(), p.getNozzleCheckGraphic(), p.getBrandGraphic(), p.getPaletteGraphic();
    p.getLangString(u"IDS_TITLE");
    auto guarded = [](auto&& read) {
        try {
            read();
        } catch (const std::invalid_argument&) {
        } catch (const std::out_of_range&) {
        }
    };
    guarded([&] { p.getDMSize(), p.getMaxRollWidth(), p.getVersionBuild(); });
    guarded([&] { p.getAPResX(), p.getAPResY(), p.getHQResX(), p.getHQResY(), p.getHSResX(), p.getHSResY(); });
    guarded([&] {
        for (int i = 0, n = p.getTrayCount(); i < n; ++i) p.getTrayName(i), p.getTrayValue(i);
    });
    for (int i = 0, n = p.getHeadCleanCount(); i < n; ++i) p.getHeadCleanName(i), p.getHeadCleanPath(i);
    for (int i = 0, n = p.getFullPagePRNCount(); i < n; ++i) p.getFullPagePRNName(i), p.getFullPagePRNPath(i);
    for (int i = 0, n = p.getPrimaryPRNCount(); i < n; ++i) p.getPrimaryPRNName(i), p.getPrimaryPRNPath(i);
    guarded([&] { p.getConfig(&preset); });
    p.getSupportedColorModes(&preset);
    p.getSupportedPaperTypes(&preset);
    p.getSupportedSubstrates(&preset);
    std::string why;
    productPpd(p, why);  // never throws: a queue is made from any valid product
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzMachine& machine = FuzzMachine::get();
    static std::unique_ptr<Preset> preset = samplePreset();
    auto file = machine.write("ProgramData/Orvane/QMX4/Products/FUZZ.ovprod.xml", qmx::fuzz::bytesOf(data, size));
    Product product;
    if (product.loadDocument(qmx::fromUtf8(file.string()), false)) readAll(product, *preset);
    return 0;
}
