#pragma once
// Where a sheet of labelled cells puts its grid and footer on the drawing area: the colour chart's
// tiles or the palette sheet's circles, each with its name font and label font, `columns` a row and
// `rows` rows a page, then the footer (palette graphic, product name, and the palette's date line).
// Every y is a distance from the top of the drawing area.
#include "platform/ports/Export.h"

// Each size as a fraction of the drawing area's width (W) or height (H).
struct SheetProportions {
    double logoHeight;       // of H
    double logoWidth;        // of W
    double nameFontHeight;   // of H
    double labelFontHeight;  // of W
    double cellWidth;        // of W
    double cellHeight;       // of H
    double rowGap;           // of H, between a cell's row and the next
    double columnGap;        // of W
    double footerHeight;     // of H, below the last row: centres the grid with the footer
    double logoGap;          // of H, from the last row to the graphic
};

// The colour chart: 124 × 124 tiles on a 2173 × 2845 page.
inline constexpr SheetProportions chartProportions{54.0 / 2845, 233.0 / 2173, 28.0 / 2845, 18.0 / 2173, 124.0 / 2173,
                                                   124.0 / 2845, 11.0 / 569, 15.0 / 2173, 30.0 / 569, 54.0 / 2845};
// The palette sheet: 200 × 200 circles on a 2070 × 2710 page.
inline constexpr SheetProportions paletteProportions{54.0 / 2710, 233.0 / 2070, 32.0 / 2710, 25.0 / 2070, 200.0 / 2070,
                                                     200.0 / 2710, 83.0 / 2710, 115.0 / 2070, 300.0 / 2710, 54.0 / 2710};

struct QMX4_EXPORT SheetLayout {
    // Laid out for a drawing area `width` by `height` units. Each size is int(side × fraction),
    // truncated toward zero.
    SheetLayout(int width, int height, const SheetProportions& proportions);

    // Whether a page can hold at least one cell. A smaller area would never finish its pages.
    bool holdsACell() const { return colPitch > 0 && rowPitch > 0 && columns >= 1 && rows >= 1; }
    int cellsPerPage() const { return columns * rows; }

    int logoHeight;
    int logoWidth;
    int nameFontHeight;
    int labelFontHeight;
    int cellWidth;
    int cellHeight;
    int labelOffset;  // from a cell's row to its label: name font and cell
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
