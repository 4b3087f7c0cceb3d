#include "platform/ports/DialogUnits.h"

#include <cstdint>

namespace qmx {

namespace {

// value * numerator / denominator rounded to the nearest whole number, halves away from zero.
int mulDiv(int value, int numerator, int denominator) {
    std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    std::int64_t half = denominator / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

}  // namespace

int averageCharWidth(int widthOfTheAlphabet) { return (widthOfTheAlphabet / 26 + 1) / 2; }

DialogRect toPixels(const DialogRect& units, DialogBaseUnits base) {
    // Position and size each, as the platform creates a dialog's controls from their template.
    return {mulDiv(units.x, base.x, 4), mulDiv(units.y, base.y, 8), mulDiv(units.width, base.x, 4),
            mulDiv(units.height, base.y, 8)};
}

}  // namespace qmx
