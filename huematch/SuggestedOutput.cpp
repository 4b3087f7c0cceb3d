// The suggested output colour: an sRGB colour through the output profile of the preset's
// configuration, perceptual intent, 8 bits a channel in and out, through LittleCMS.
#include <lcms2.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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
    return getSuggestedOutputs({color}, product, preset).front();
}

std::vector<std::uint32_t> CHueMatchApp::getSuggestedOutputs(std::vector<std::uint32_t> colors, Product* product,
                                                             Preset* preset) {
    if (!product || !preset || colors.empty()) return colors;
    std::u16string path = profilePath(*product, preset);
    if (path.empty()) return colors;
    std::optional<std::string> bytes = FilesPort::current().readFile(path);
    if (!bytes) return colors;
    Profile output(cmsOpenProfileFromMem(bytes->data(), static_cast<cmsUInt32Number>(bytes->size())));
    Profile srgb(cmsCreate_sRGBProfile());
    if (!output || !srgb) return colors;
    // Pixels stored blue, green, red, as the platform's RGB triplets; a profile of another colour
    // space gives no transform. The best mode for single colours: the pipeline evaluated as it is,
    // not through an 8-bit table that rounds colours near the gamut's edge.
    Transform transform(cmsCreateTransform(srgb.get(), TYPE_BGR_8, output.get(), TYPE_BGR_8, INTENT_PERCEPTUAL,
                                           cmsFLAGS_NOOPTIMIZE));
    if (!transform) return colors;
    // Each colour alone is translated, one pixel in and one out.
    std::vector<unsigned char> pixels;
    pixels.reserve(3 * colors.size());
    for (std::uint32_t color : colors)
        pixels.insert(pixels.end(), {static_cast<unsigned char>(blueOf(color)), static_cast<unsigned char>(greenOf(color)),
                                     static_cast<unsigned char>(redOf(color))});
    cmsDoTransform(transform.get(), pixels.data(), pixels.data(), static_cast<cmsUInt32Number>(colors.size()));
    for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = rgb(pixels[3 * i + 2], pixels[3 * i + 1], pixels[3 * i]);
    return colors;
}
