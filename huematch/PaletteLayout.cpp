/*
 * Turns a drawing area's size into sheet positions. Each measure is a fixed share of the width out
 * of 2070 or of the height out of 2710, so the sheet looks the same at any resolution.
 */
#include "PaletteLayout.h"

#include "DrawingSurface.h"

PaletteLayout::PaletteLayout(int width, int height) {
    const int W = width, H = height;
    logoHeight = scaled(H, 54, 2710);
    logoWidth = scaled(W, 233, 2070);
    nameFontHeight = scaled(H, 32, 2710);
    labelFontHeight = scaled(W, 25, 2070);
    circleWidth = scaled(W, 200, 2070);
    circleHeight = scaled(H, 200, 2710);
    labelOffset = nameFontHeight + circleHeight;
    rowPitch = static_cast<int>(H * (83.0 / 2710.0) + circleHeight);
    colPitch = static_cast<int>(W * (115.0 / 2070.0) + circleWidth);
    // An area too small for one pitch has no rows or columns to centre: no margins then.
    columns = colPitch > 0 ? W / colPitch : 0;
    // The grid gets one row fewer than the pitch would fit, because gridHeight and logoY place the
    // footer below the last row.
    rows = rowPitch > 0 ? H / rowPitch - 1 : 0;
    int gridWidth = (columns - 1) * colPitch + circleWidth;
    int gridHeight = rows * rowPitch + scaled(H, 300, 2710);
    // The margin is half the remainder of the width by the grid width. For example, a width of
    // 1000 and a grid of 900 give a margin of 50.
    leftMargin = gridWidth > 0 ? (W % gridWidth) / 2 : 0;
    topMargin = gridHeight > 0 ? (H % gridHeight) / 2 : 0;
    logoY = static_cast<int>((topMargin + rows * rowPitch) + H * (54.0 / 2710.0));
    nameY = logoY + 5;
    dateY = logoY + 5 + nameFontHeight;
}
