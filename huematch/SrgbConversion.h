#pragma once
// Colours of other colour models made sRGB through LittleCMS, for palette files that carry them:
// CMYK through the system's CMYK profile, CIE Lab (D50) through LittleCMS's own Lab profile, and
// gray through a gray profile with the sRGB tone curve, each to LittleCMS's sRGB profile with the
// relative colorimetric intent (black point compensation for CMYK, whose paper is not black).
// Each transform is made when first needed and kept for the object's life.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ports/Export.h"

class QMX4_EXPORT SrgbConversion {
public:
    enum Model { cmyk, lab, gray };

    SrgbConversion();
    ~SrgbConversion();
    SrgbConversion(const SrgbConversion&) = delete;
    SrgbConversion& operator=(const SrgbConversion&) = delete;

    // CMYK as percentages (0 to 100), Lab as L* 0 to 100 and a*, b*, gray as 0 (black) to 1
    // (white). None, with error() saying why, when the transform cannot be made.
    std::optional<std::uint32_t> toSrgb(Model model, const double* values);
    // What the conversion of that model does, for the report of an import.
    static std::u16string describe(Model model);
    const std::u16string& error() const { return error_; }

private:
    struct Transforms;
    std::unique_ptr<Transforms> transforms_;
    std::u16string error_;
};
