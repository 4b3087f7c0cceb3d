#pragma once
// Dialog units: template positions scale with the dialog's font, so a layout keeps its proportions
// whatever font a machine gives. One horizontal unit is a quarter of the font's average character
// width, one vertical unit an eighth of its height (the platform's base units).
#include "platform/ports/Dialogs.h"

namespace qmx {

struct DialogBaseUnits {
    int x = 0;  // average character width in pixels
    int y = 0;  // character height in pixels
};

// The average character width as the platform computes it from the width of the 52 letters
// "A".."Z" and "a".."z" set side by side: half of (width / 26 + 1), rounded down.
QMX4_EXPORT int averageCharWidth(int widthOfTheAlphabet);

// A template rectangle in pixels: position and size each scaled with MulDiv rounding.
QMX4_EXPORT DialogRect toPixels(const DialogRect& units, DialogBaseUnits base);

}  // namespace qmx
