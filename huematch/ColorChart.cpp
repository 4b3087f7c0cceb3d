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
constexpr int blockRow[9] = {0, 0, 0, 5, 5, 5, 10, 10, 10};

// D65 white.
constexpr double whiteX = 95.047, whiteY = 100.0, whiteZ = 108.883;

double linearised(int component) {
    double v = component / 255.0;
    v = v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92;
    return v * 100.0;
}

double labF(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

double labFInverse(double f) {
    double cube = f * f * f;
    return cube > 0.008856 ? cube : (f - 16.0 / 116.0) / 7.787;
}

int srgbByte(double v) {
    v = v > 0.0031308 ? 1.055 * std::pow(v, 1.0 / 2.4) - 0.055 : 12.92 * v;
    double scaledValue = std::floor(v * 255.0 + 0.5);
    if (!(scaledValue > 0)) return 0;  // NaN too
    return scaledValue >= 255 ? 255 : static_cast<int>(scaledValue);
}

}  // namespace

ColorChart::ColorChart()
    : tileCount(0), columns(0), rows(0), pageHeight(0), pageWidth(0), colPitch(0), rowPitch(0), nameY(0), logoY(0),
      leftMargin(0), topMargin(0), logoHeight(0), logoWidth(0), nameFontHeight(0), labelFontHeight(0), tileWidth(0),
      tileHeight(0), ySign(0), labelOffset(0) {}

std::uint32_t ColorChart::tileColor(std::uint32_t color, int chromaStep, int lightnessStep, int block, int row, int column) {
    double r = linearised(redOf(color));
    double g = linearised(greenOf(color));
    double b = linearised(blueOf(color));
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / whiteX;
    double y = (0.2126 * r + 0.7152 * g + 0.0722 * b) / whiteY;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / whiteZ;

    double lightness = 116.0 * labF(y) - 16.0;
    double a = 500.0 * (labF(x) - labF(y));
    double bStar = 200.0 * (labF(y) - labF(z));
    lightness += (block - 4) * lightnessStep;
    a += (row - 2) * chromaStep;
    bStar += (column - 2) * chromaStep;

    double fy = (lightness + 16.0) / 116.0;
    double fx = a / 500.0 + fy;
    double fz = fy - bStar / 200.0;
    x = whiteX * labFInverse(fx) / 100.0;
    y = whiteY * labFInverse(fy) / 100.0;
    z = whiteZ * labFInverse(fz) / 100.0;

    int red = srgbByte(3.2406 * x - 1.5372 * y - 0.4986 * z);
    int green = srgbByte(-0.9689 * x + 1.8758 * y + 0.0415 * z);
    int blue = srgbByte(0.0557 * x - 0.2040 * y + 1.0570 * z);
    return rgb(red, green, blue);
}

void ColorChart::computeLayout(int width, int height) {
    pageWidth = width;
    pageHeight = height;
    const SheetLayout layout(width, height, chartProportions);
    logoHeight = layout.logoHeight;
    logoWidth = layout.logoWidth;
    nameFontHeight = layout.nameFontHeight;
    labelFontHeight = layout.labelFontHeight;
    tileWidth = layout.cellWidth;
    tileHeight = layout.cellHeight;
    labelOffset = layout.labelOffset;
    rowPitch = layout.rowPitch;
    colPitch = layout.colPitch;
    columns = layout.columns;
    rows = layout.rows;
    leftMargin = layout.leftMargin;
    topMargin = layout.topMargin;
    logoY = layout.logoY;
    nameY = layout.nameY;
}

int ColorChart::PrintColorChart(std::uint32_t color, std::int32_t chromaStep, std::int32_t lightnessStep, DrawingContext& dc,
                                Product* product, Preset*, int previewWidth, int previewHeight) {
    std::u16string graphic = product ? product->getPaletteGraphic() : std::u16string();
    DrawingSurface surface = chooseDrawingSurface(dc, previewWidth, previewHeight);
    ySign = surface.ySign;
    computeLayout(surface.width, surface.height);
    nameFont = timesFont(nameFontHeight);
    labelFont = timesFont(labelFontHeight);

    dc.startPage();
    for (int block = 0; block < 9; ++block)
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column)
                PaintTile(tileColor(color, chromaStep, lightnessStep, block, row, column), dc, blockColumn[block] + column,
                          blockRow[block] + row);

    // A palette graphic that cannot be loaded leaves its place empty.
    if (BitmapHandle logo = graphic.empty() ? nullptr : DrawingPort::current().loadBitmap(graphic))
        dc.stretchBitmap(*logo, leftMargin, ySign * logoY, logoWidth, logoHeight);

    oldFont = dc.selectFont(nameFont);
    dc.textOut(leftMargin, ySign * nameY, product ? product->getProductName() : std::u16string());
    dc.selectFont(oldFont);

    dc.endPage();
    nameFont.reset();
    labelFont.reset();
    return 1;
}

int ColorChart::PaintTile(std::uint32_t color, DrawingContext& dc, int column, int row) {
    wstring label = wformatN(256, u"R: %d G: %d B: %d", redOf(color), greenOf(color), blueOf(color));

    dc.setTextColor(rgb(0, 0, 0));
    brush = createSolidBrush(color);
    pen = createPen(PS_SOLID, 1, color);
    oldBrush = dc.selectBrush(brush);
    oldPen = dc.selectPen(pen);

    int x = leftMargin + column * colPitch;
    int top = topMargin + nameFontHeight + row * rowPitch;
    bool drawn = dc.rectangle(x, ySign * top, x + tileWidth, ySign * (top + tileHeight));

    dc.selectPen(oldPen);
    dc.selectBrush(oldBrush);
    pen.reset();
    brush.reset();
    if (!drawn) return -1;

    oldFont = dc.selectFont(labelFont);
    dc.setTextColor(labelColour);
    dc.textOut(x, ySign * (topMargin + row * rowPitch + labelOffset + 2), label);
    dc.selectFont(oldFont);
    return ++tileCount;
}
