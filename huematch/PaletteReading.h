#pragma once
// What the palette readers share: names made fit for a preset, fractions made colour components,
// the bound on colours, and a refusal.
#include <string>
#include <string_view>

#include "PaletteReader.h"

namespace palette_reading {

// The name up to its first zero unit, control characters made blanks and ill-formed UTF-16 U+FFFD.
std::u16string cleanName(std::u16string_view units);
// A fraction 0 to 1 as a component 0 to 255 (rounded; beyond the range, the nearest end).
int component(double fraction);
// Adds a colour; false, with the file refused, when it would be one more than maxColours.
bool addColour(PaletteContents& contents, PaletteColour colour);
// The contents refused with this reason (no colours).
PaletteContents refuse(PaletteContents contents, std::u16string why);

}  // namespace palette_reading
