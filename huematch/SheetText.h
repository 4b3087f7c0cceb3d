#pragma once
// The text of printed sheets, the same on colour charts and palette sheets: "Times New Roman" fonts
// and the colour of the labels (which the footer lines keep).
#include "platform/ports/Drawing.h"

constexpr qmx::ColourRef labelColour = qmx::rgb(20, 21, 20);

// "Times New Roman" of this height, weight 400, ANSI character set, everything else default.
qmx::FontHandle timesFont(int height);
