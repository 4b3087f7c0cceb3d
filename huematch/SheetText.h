#pragma once
// The text of printed sheets, the same on colour charts and palette sheets: "Times New Roman" fonts
// and the colour of the labels (which the footer lines keep).
#include "platform/ports/Drawing.h"

constexpr qmx::ColourRef labelColour = qmx::rgb(20, 21, 20);

// "Times New Roman" of this height, weight 400, ANSI character set, everything else default.
qmx::FontHandle timesFont(int height);

// The text as it fits `width` in the context's selected font: whole, or cut with "…" at its end
// (never inside a character), so that a long name keeps out of its neighbour's column.
qmx::wstring fitToWidth(qmx::DrawingContext& dc, qmx::wstring_view text, int width);
