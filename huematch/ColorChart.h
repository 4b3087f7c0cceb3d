#pragma once
// A chart of 225 colour tiles around a starting colour: nine blocks of 5 × 5 tiles, one lightness
// level a block, a* changing down the rows and b* across the columns of each block, every tile
// labelled with its sRGB value; the product's palette graphic and name below the grid. Printed
// through the printer's driver settings, or drawn as a preview at a pixel size.
#include <cstdint>

#include "SheetLayout.h"
#include "platform/ports/Drawing.h"
#include "platform/ports/Result.h"
#include "platform/ports/Spooler.h"

class Product;
class Preset;

class QMX4_EXPORT ColorChart {
public:
    // Runs the print set-up on the printer and prints the chart as one page. Answers 0 when it was
    // printed whole or the user cancelled the document at its start, E_FAIL otherwise (a tile that
    // could not be drawn too). `preset` is unused.
    qmx::HRESULT Print(std::uint32_t color, std::int32_t chromaStep, std::int32_t lightnessStep, Product* product,
                 Preset* preset, const qmx::PrinterInfo2* printer);

    // Draws the whole chart as one page on `dc`; a preview when both sizes are non-zero. Answers 1, or
    // -1 when a tile cannot be drawn: the chart stops there and its page is ended.
    int PrintColorChart(std::uint32_t color, std::int32_t chromaStep, std::int32_t lightnessStep, qmx::DrawingContext& dc,
                        Product* product, Preset* preset, int previewWidth, int previewHeight);

    // The colour of the tile of block `block`, row `row` and column `column` of its block (all from 0).
    static std::uint32_t tileColor(std::uint32_t color, int chromaStep, int lightnessStep, int block, int row, int column);

    // Where the chart puts its tiles, footer and fonts on a drawing area of `width` by `height` units.
    static SheetLayout layout(int width, int height);

private:
    struct Sheet;  // one drawing's layout, direction of y, label font and tiles painted

    // Paints one tile and its label at (column, row) of the 15 × 15 grid; answers the tiles painted
    // so far, or -1 when the rectangle cannot be drawn.
    static int PaintTile(std::uint32_t color, qmx::DrawingContext& dc, Sheet& sheet, int column, int row);
};
