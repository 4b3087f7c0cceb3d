// The suggested output colour: an sRGB colour through the output profile of the preset's
// configuration, perceptual intent, 8 bits a channel in and out, through LittleCMS.
#include <lcms2.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "HueMatchApp.h"
#include "platform/ports/Drawing.h"
#include "platform/ports/Files.h"
#include "product/Product.h"

using namespace qmx;

namespace {

struct ProfileClose {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct TransformDelete {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Profile = std::unique_ptr<void, ProfileClose>;
using Transform = std::unique_ptr<void, TransformDelete>;

// The ICC profile the preset's configuration names; empty when none matches. A product whose
// colour offsets hold no number cannot name one either.
std::u16string profilePath(Product& product, Preset* preset) {
    try {
        return product.getConfig(preset).iccPath;
    } catch (const std::logic_error&) {  // the number conversions' invalid argument and out of range
        return {};
    }
}

}  // namespace

std::uint32_t CHueMatchApp::getSuggestedOutput(std::uint32_t color, Product* product, Preset* preset) {
    if (!product || !preset) return color;
    std::u16string path = profilePath(*product, preset);
    if (path.empty()) return color;
    std::optional<std::string> bytes = FilesPort::current().readFile(path);
    if (!bytes) return color;
    Profile output(cmsOpenProfileFromMem(bytes->data(), static_cast<cmsUInt32Number>(bytes->size())));
    Profile srgb(cmsCreate_sRGBProfile());
    if (!output || !srgb) return color;
    // Pixels stored blue, green, red, as the platform's RGB triplets; a profile of another colour
    // space gives no transform. The best mode for one colour: the pipeline evaluated as it is, not
    // through an 8-bit table that rounds colours near the gamut's edge.
    Transform transform(cmsCreateTransform(srgb.get(), TYPE_BGR_8, output.get(), TYPE_BGR_8, INTENT_PERCEPTUAL,
                                           cmsFLAGS_NOOPTIMIZE));
    if (!transform) return color;
    // One pixel in, one pixel out: the colour alone is translated.
    const unsigned char in[3] = {static_cast<unsigned char>(blueOf(color)), static_cast<unsigned char>(greenOf(color)),
                                 static_cast<unsigned char>(redOf(color))};
    unsigned char out[3] = {};
    cmsDoTransform(transform.get(), in, out, 1);
    return rgb(out[2], out[1], out[0]);
}
