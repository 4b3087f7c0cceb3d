/*
 * Turns the proportions into whole sizes for one drawing area, then derives from those sizes the
 * grid's pitches and counts, the margins that centre it, and the footer's positions.
 */
#include "SheetLayout.h"

SheetLayout::SheetLayout(int width, int height, const SheetProportions& p) {
    const int W = width, H = height;
    logoHeight = static_cast<int>(H * p.logoHeight);
    logoWidth = static_cast<int>(W * p.logoWidth);
    nameFontHeight = static_cast<int>(H * p.nameFontHeight);
    labelFontHeight = static_cast<int>(W * p.labelFontHeight);
    cellWidth = static_cast<int>(W * p.cellWidth);
    cellHeight = static_cast<int>(H * p.cellHeight);
    labelOffset = nameFontHeight + cellHeight;
    rowPitch = static_cast<int>(H * p.rowGap + cellHeight);
    colPitch = static_cast<int>(W * p.columnGap + cellWidth);
    // An area too small for one pitch has no rows or columns to centre: no margins then.
    columns = colPitch > 0 ? W / colPitch : 0;
    // On the chart's 2845-high page, the pitch is 55 + 124 = 179 and 2845 / 179 = 15, so there are
    // 14 rows.
    rows = rowPitch > 0 ? H / rowPitch - 1 : 0;
    const int gridWidth = (columns - 1) * colPitch + cellWidth;
    const int gridHeight = rows * rowPitch + static_cast<int>(H * p.footerHeight);
    // The remainder of the side over the grid centres the grid only when the grid is wider than
    // half the side.
    leftMargin = gridWidth > 0 ? (W % gridWidth) / 2 : 0;
    topMargin = gridHeight > 0 ? (H % gridHeight) / 2 : 0;
    logoY = static_cast<int>((topMargin + rows * rowPitch) + H * p.logoGap);
    nameY = logoY + 5;
    dateY = nameY + nameFontHeight;
}
