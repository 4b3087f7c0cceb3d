#pragma once
// Where a palette sheet puts its swatches: circles with their names above and colour values below,
// `columns` a row and `rows` rows a page, and the footer (palette graphic, product name, preset name
// and date). Every y is a distance from the top of the drawing area.
#include "platform/ports/Export.h"

struct QMX4_EXPORT PaletteLayout {
    // Laid out for a drawing area `width` by `height` units.
    PaletteLayout(int width, int height);

    // Whether a page can hold at least one swatch. A smaller area would never finish its pages.
    bool holdsASwatch() const { return colPitch > 0 && rowPitch > 0 && columns >= 1 && rows >= 1; }
    int swatchesPerPage() const { return columns * rows; }

    int logoHeight;
    int logoWidth;
    int nameFontHeight;
    int labelFontHeight;
    int circleWidth;
    int circleHeight;
    int labelOffset;
    int rowPitch;
    int colPitch;
    int columns;
    int rows;
    int leftMargin;
    int topMargin;
    int logoY;
    int nameY;
    int dateY;
};
