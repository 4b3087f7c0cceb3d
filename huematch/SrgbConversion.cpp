/*
 * Converts one CMYK, Lab or gray colour to an sRGB value with LittleCMS. The first call for a
 * model builds that model's transform and keeps it in the slot indexed by the model. The model's
 * tried flag marks the attempt, so a failed build is not repeated and every later call for that
 * model fails the same way. The profiles live only while the transform is built. `error_` is set
 * on failure and never cleared.
 */
#include "SrgbConversion.h"

#include <lcms2.h>

#include <string>

#include "platform/ports/Drawing.h"
#include "platform/ports/Files.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"

using namespace qmx;

namespace {

// These deleters let `unique_ptr` release LittleCMS's void-typed handles with the matching calls.
struct TransformDelete {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDelete>;

struct ProfileClose {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileClose>;

// The profile CMYK colours are read through: a press profile of the system's (Debian libgs-common).
const char16_t* cmykProfilePath() {
    // The path is converted once and kept static, so the returned pointer stays valid.
    static const std::u16string path = fromUtf8(QMX4_CMYK_PROFILE);
    return path.c_str();
}

Profile grayProfile() {
    // The sRGB tone curve: IEC 61966-2-1's parametric curve of type 4.
    const cmsFloat64Number srgbCurve[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    // Type 4 means Y = (aX + b)^g for X >= d and cX below d. A null context is LittleCMS's default
    // context.
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    if (!curve) return nullptr;
    Profile profile(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    // The curve is freed here whether or not the profile was made.
    cmsFreeToneCurve(curve);
    return profile;
}

}  // namespace

struct SrgbConversion::Transforms {
    Transform byModel[3];
    bool tried[3] = {};
};

SrgbConversion::SrgbConversion() : transforms_(std::make_unique<Transforms>()) {}
SrgbConversion::~SrgbConversion() = default;

std::u16string SrgbConversion::describe(Model model) {
    switch (model) {
    case cmyk:
        return wformat(u"CMYK to sRGB through LittleCMS: the CMYK profile %ws to LittleCMS's sRGB, relative "
                       u"colorimetric intent with black point compensation",
                       cmykProfilePath());
    case lab:
        return u"Lab to sRGB through LittleCMS: its Lab profile (D50) to its sRGB, relative colorimetric intent";
    case gray:
        return u"Gray to sRGB through LittleCMS: a gray profile with the sRGB tone curve (D50) to its sRGB, relative "
               u"colorimetric intent";
    }
    return {};
}

std::optional<std::uint32_t> SrgbConversion::toSrgb(Model model, const double* values) {
    Transform& transform = transforms_->byModel[model];
    if (!transforms_->tried[model]) {
        transforms_->tried[model] = true;
        Profile srgb(cmsCreate_sRGBProfile());
        Profile from;
        // No cache and no optimisation, so each colour runs through the full pipeline rather than
        // a precomputed table.
        cmsUInt32Number format = 0, flags = cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE;
        if (model == cmyk) {
            std::optional<std::string> bytes = FilesPort::current().readFile(cmykProfilePath());
            // When the file cannot be read, `from` stays empty and no transform is made.
            if (bytes) from.reset(cmsOpenProfileFromMem(bytes->data(), static_cast<cmsUInt32Number>(bytes->size())));
            format = TYPE_CMYK_DBL;
            flags |= cmsFLAGS_BLACKPOINTCOMPENSATION;
        } else if (model == lab) {
            from.reset(cmsCreateLab4Profile(nullptr));
            format = TYPE_Lab_DBL;
        } else {
            from = grayProfile();
            format = TYPE_GRAY_DBL;
        }
        if (from && srgb)
            transform.reset(cmsCreateTransform(from.get(), format, srgb.get(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC,
                                               flags));
    }
    if (!transform) {
        error_ = model == cmyk ? wformat(u"CMYK colours need the CMYK profile %ws, which cannot be read (install "
                                         u"Debian's libgs-common)",
                                         cmykProfilePath())
                               : u"LittleCMS cannot make the transform to sRGB";
        return std::nullopt;
    }
    unsigned char out[3] = {};
    // `values` holds one pixel in the model's layout: four doubles for CMYK, three for Lab and one
    // for gray.
    cmsDoTransform(transform.get(), values, out, 1);
    return rgb(out[0], out[1], out[2]);
}
