#pragma once
// A chart of 225 colour tiles around a starting colour: nine blocks of 5 × 5 tiles, one lightness
// level a block, a* changing down the rows and b* across the columns of each block, every tile
// labelled with its sRGB value; the product's palette graphic and name below the grid. Printed
// through the printer's driver settings, or drawn as a preview at a pixel size.
#include <cstdint>

#include "platform/ports/Drawing.h"
#include "platform/ports/Result.h"
#include "platform/ports/Spooler.h"

class Product;
class Preset;

class QMX4_EXPORT ColorChart {
public:
    ColorChart();
    ColorChart& operator=(const ColorChart&) = default;

    // Runs the print set-up on the printer and prints the chart as one page. Answers 0 when it was
    // printed or the user cancelled the document at its start, E_FAIL otherwise. `preset` is unused.
    qmx::HRESULT Print(std::uint32_t color, std::int32_t chromaStep, std::int32_t lightnessStep, Product* product,
                 Preset* preset, const qmx::PrinterInfo2* printer);

    // Draws the whole chart as one page on `dc`; a preview when both sizes are non-zero. Answers 1.
    int PrintColorChart(std::uint32_t color, std::int32_t chromaStep, std::int32_t lightnessStep, qmx::DrawingContext& dc,
                        Product* product, Preset* preset, int previewWidth, int previewHeight);

    // The colour of the tile of block `block`, row `row` and column `column` of its block (all from 0).
    static std::uint32_t tileColor(std::uint32_t color, int chromaStep, int lightnessStep, int block, int row, int column);

private:
    // Paints one tile and its label at (column, row) of the 15 × 15 grid; answers the new tile count,
    // or -1 when the rectangle cannot be drawn.
    int PaintTile(std::uint32_t color, qmx::DrawingContext& dc, int column, int row);
    void computeLayout(int width, int height);

    qmx::PenHandle pen;
    qmx::PenHandle oldPen;
    qmx::BrushHandle brush;
    qmx::BrushHandle oldBrush;
    qmx::FontHandle nameFont;
    qmx::FontHandle labelFont;
    qmx::FontHandle oldFont;
    std::int32_t tileCount;
    std::int32_t columns;
    std::int32_t rows;
    std::int32_t pageHeight;
    std::int32_t pageWidth;
    std::int32_t colPitch;
    std::int32_t rowPitch;
    std::int32_t nameY;
    std::int32_t logoY;
    std::int32_t leftMargin;
    std::int32_t topMargin;
    std::int32_t logoHeight;
    std::int32_t logoWidth;
    std::int32_t nameFontHeight;
    std::int32_t labelFontHeight;
    std::int32_t tileWidth;
    std::int32_t tileHeight;
    std::int32_t ySign;
    std::int32_t labelOffset;

    friend class ColorChartLayoutProbe;  // tests read every layout value
};
