/*
 * Builds a chart of colour tiles around one colour by shifting it in CIELAB space. Each tile's
 * colour goes sRGB to XYZ to Lab, gets its offsets, and goes back to sRGB. PrintColorChart sets up
 * a Sheet for one drawing and paints every tile through PaintTile. It then adds the palette
 * graphic and the product name.
 */
#include "ColorChart.h"

#include <algorithm>
#include <cmath>

#include "DrawingSurface.h"
#include "SheetLayout.h"
#include "SheetText.h"
#include "product/Product.h"
#include "platform/ports/Format.h"

using namespace qmx;

namespace {

// Each block's top-left tile on the 15 × 15 grid.
constexpr int blockColumn[9] = {0, 5, 10, 0, 5, 10, 0, 5, 10};
// Block b sits at grid tile (blockColumn[b], blockRow[b]); for example, block 4 is the middle one
// at (5, 5).
constexpr int blockRow[9] = {0, 0, 0, 5, 5, 5, 10, 10, 10};

// D65 white.
constexpr double whiteX = 95.047, whiteY = 100.0, whiteZ = 108.883;

// Undoes the sRGB gamma curve and scales to 0 to 100, so 255 gives 100 and 0 gives 0.
double linearised(int component) {
    double v = component / 255.0;
    v = v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92;
    return v * 100.0;
}

// The CIELAB f function, cube root above 0.008856 and the linear segment below it, so near-black
// values stay finite.
double labF(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

// Inverse of labF, choosing the branch by whether the cube passes the same threshold.
double labFInverse(double f) {
    double cube = f * f * f;
    return cube > 0.008856 ? cube : (f - 16.0 / 116.0) / 7.787;
}

// Applies the sRGB gamma curve to a linear value in 0 to 1 and rounds to a byte. Lab shifts that
// fall outside the gamut are clamped here to 0 or 255.
int srgbByte(double v) {
    v = v > 0.0031308 ? 1.055 * std::pow(v, 1.0 / 2.4) - 0.055 : 12.92 * v;
    double scaledValue = std::floor(v * 255.0 + 0.5);
    if (!(scaledValue > 0)) return 0;  // NaN too
    return scaledValue >= 255 ? 255 : static_cast<int>(scaledValue);
}

}  // namespace

// What one drawing of the chart hands to each tile. It lives as long as that drawing, so no layout,
// font, pen or brush stays with the object afterwards.
struct ColorChart::Sheet {
    SheetLayout layout;
    int ySign;
    FontHandle labelFont;
    int tilesPainted;
};

std::uint32_t ColorChart::tileColor(std::uint32_t color, int chromaStep, int lightnessStep, int block, int row, int column) {
    double r = linearised(redOf(color));
    double g = linearised(greenOf(color));
    double b = linearised(blueOf(color));
    // Each sum is divided by the white point's component, giving XYZ relative to D65 at roughly 0
    // to 1.
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / whiteX;
    double y = (0.2126 * r + 0.7152 * g + 0.0722 * b) / whiteY;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / whiteZ;

    double lightness = 116.0 * labF(y) - 16.0;
    double a = 500.0 * (labF(x) - labF(y));
    double bStar = 200.0 * (labF(y) - labF(z));
    // Block 4 keeps the lightness, and each block away adds one lightnessStep. With a step of 5,
    // block 0 gets −20 and block 8 gets +20.
    lightness += (block - 4) * lightnessStep;
    // Rows and columns 0 to 4 give −2 to +2 steps, so row 2, column 2 of block 4 reproduces the
    // starting colour up to rounding.
    a += (row - 2) * chromaStep;
    bStar += (column - 2) * chromaStep;

    double fy = (lightness + 16.0) / 116.0;
    double fx = a / 500.0 + fy;
    double fz = fy - bStar / 200.0;
    // Multiplying by the white point and dividing by 100 brings XYZ back to the 0 to 1 range that
    // srgbByte expects.
    x = whiteX * labFInverse(fx) / 100.0;
    y = whiteY * labFInverse(fy) / 100.0;
    z = whiteZ * labFInverse(fz) / 100.0;

    int red = srgbByte(3.2406 * x - 1.5372 * y - 0.4986 * z);
    int green = srgbByte(-0.9689 * x + 1.8758 * y + 0.0415 * z);
    int blue = srgbByte(0.0557 * x - 0.2040 * y + 1.0570 * z);
    return rgb(red, green, blue);
}

SheetLayout ColorChart::layout(int width, int height) { return SheetLayout(width, height, chartProportions); }

int ColorChart::PrintColorChart(std::uint32_t color, std::int32_t chromaStep, std::int32_t lightnessStep, DrawingContext& dc,
                                Product* product, Preset*, int previewWidth, int previewHeight) {
    std::u16string graphic = product ? product->getPaletteGraphic() : std::u16string();
    const DrawingSurface surface = chooseDrawingSurface(dc, previewWidth, previewHeight);
    // The label font is filled in just after, so the Sheet holds it for every tile of this
    // drawing.
    Sheet sheet{layout(surface.width, surface.height), surface.ySign, nullptr, 0};
    const SheetLayout& at = sheet.layout;
    const int ySign = sheet.ySign;
    FontHandle nameFont = timesFont(at.nameFontHeight);
    sheet.labelFont = timesFont(at.labelFontHeight);

    dc.startPage();
    // Draws 9 × 5 × 5 = 225 tiles; each tile's grid position is its block's origin plus its row
    // and column.
    for (int block = 0; block < 9; ++block)
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column)
                if (PaintTile(tileColor(color, chromaStep, lightnessStep, block, row, column), dc, sheet,
                              blockColumn[block] + column, blockRow[block] + row) < 0) {
                    dc.endPage();  // the document stays whole up to here
                    return -1;
                }

    // A palette graphic that cannot be loaded leaves its place empty.
    if (BitmapHandle logo = graphic.empty() ? nullptr : DrawingPort::current().loadBitmap(graphic))
        dc.stretchBitmap(*logo, at.leftMargin, ySign * at.logoY, at.logoWidth, at.logoHeight);

    // The previous font is restored after the name so the context is left as it was found.
    FontHandle oldFont = dc.selectFont(nameFont);
    dc.textOut(at.leftMargin, ySign * at.nameY, product ? product->getProductName() : std::u16string());
    dc.selectFont(oldFont);

    dc.endPage();
    return 1;
}

int ColorChart::PaintTile(std::uint32_t color, DrawingContext& dc, Sheet& sheet, int column, int row) {
    const SheetLayout& at = sheet.layout;
    const int ySign = sheet.ySign;
    wstring label = wformatN(256, u"R: %d G: %d B: %d", redOf(color), greenOf(color), blueOf(color));

    dc.setTextColor(rgb(0, 0, 0));
    // A new brush and pen in the tile's colour are selected for each tile, so outline and fill
    // match.
    BrushHandle oldBrush = dc.selectBrush(createSolidBrush(color));
    PenHandle oldPen = dc.selectPen(createPen(PS_SOLID, 1, color));

    int x = at.leftMargin + column * at.colPitch;
    int top = at.topMargin + at.nameFontHeight + row * at.rowPitch;
    // ySign negates y on a printer page in MM_LOMETRIC, where y grows upwards.
    bool drawn = dc.rectangle(x, ySign * top, x + at.cellWidth, ySign * (top + at.cellHeight));

    // The old pen and brush are put back before the failure return, so the context is restored
    // either way.
    dc.selectPen(oldPen);
    dc.selectBrush(oldBrush);
    if (!drawn) return -1;

    FontHandle oldFont = dc.selectFont(sheet.labelFont);
    dc.setTextColor(labelColour);
    dc.textOut(x, ySign * (at.topMargin + row * at.rowPitch + at.labelOffset + 2), label);
    dc.selectFont(oldFont);
    // A successful tile always answers at least 1, so the caller's test for below zero separates
    // failure.
    return ++sheet.tilesPainted;
}
