/*
 * Draws palette sheets page by page on a drawing context, either printed through the driver or as
 * a preview of one page. Print hands PrintPalette to the driver's printing routine. PrintPalette
 * lays the sheet out from the drawing surface's size. It then draws each swatch's name, circle and
 * colour values, followed by a footer with the palette graphic, product name, preset name and
 * time. Pages that were not asked for are still started, walked and ended, so the page count comes
 * out the same.
 */
#include "DrawingSurface.h"
#include "Palette.h"
#include "SheetLayout.h"
#include "PrintSetup.h"
#include "SheetText.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Format.h"
#include "platform/ports/MessageBox.h"
#include "preset/Preset.h"
#include "product/Product.h"

using namespace qmx;

qmx::HRESULT Palette::Print(Product* product, const PrinterInfo2* printer) {
    if (!product || !printer) return E_FAIL;
    return printThroughDriver(*product, *printer, u"Palette",
                              [&](DrawingContext& dc) { return PrintPalette(dc, product, 0, 0, -1) >= 0; });
}

std::int32_t Palette::PrintPalette(DrawingContext& dc, Product* product, std::int32_t width, std::int32_t height,
                                   std::int32_t page) {
    const wstring graphic = product ? product->getPaletteGraphic() : wstring();
    const int count = preset ? preset->getSwatchCount() : 0;
    if (count == 0) {
        messageBox(nullptr, u"error: No swatches", u"QMX4", MB_OK | MB_TOPMOST | MB_SETFOREGROUND);
        return 0;
    }

    DrawingSurface surface = chooseDrawingSurface(dc, width, height);
    const int ySign = surface.ySign;
    const SheetLayout layout(surface.width, surface.height, paletteProportions);
    // Without room for one swatch the page loop below would never advance, and the row and column
    // arithmetic divides by columns.
    if (!layout.holdsACell()) return -1;
    FontHandle nameFont = timesFont(layout.nameFontHeight);
    FontHandle labelFont = timesFont(layout.labelFontHeight);

    const bool printing = page < 0;
    const wstring productName = product ? product->getProductName() : wstring();
    const SYSTEMTIME now = ClockPort::current().localTime();
    // The preset name and the time share one 64-character buffer.
    const wstring footLine = wformatN(64, u"%ws  -  %d-%d-%d %d:%d", preset->getName(), now.wYear, now.wMonth, now.wDay,
                                      now.wHour, now.wMinute);
    // A palette graphic that cannot be loaded leaves its place empty.
    const BitmapHandle logo = graphic.empty() ? nullptr : DrawingPort::current().loadBitmap(graphic);

    int pages = 0;
    // For example, 50 swatches at 20 a page start pages at 0, 20 and 40, and 3 pages are answered.
    for (int first = 0; first < count; first += layout.cellsPerPage(), ++pages) {
        const bool drawn = printing || page == pages;
        dc.startPage();
        for (int index = first; index < count && index < first + layout.cellsPerPage(); ++index) {
            // This is the position within the page: with 5 columns, the swatch at offset 7 goes in
            // row 1, column 2.
            const int r = (index - first) / layout.columns;
            const int x = layout.leftMargin + (index - first) % layout.columns * layout.colPitch;
            const std::uint32_t input = preset->getSwatchInput(index);
            const wstring label = wformatN(256, u"R: %d G: %d B: %d", redOf(input), greenOf(input), blueOf(input));

            dc.setTextColor(rgb(0, 0, 0));
            FontHandle oldFont = dc.selectFont(nameFont);
            // A name wider than its column is cut, so it never runs into the next one.
            if (drawn)
                dc.textOut(x, ySign * (layout.topMargin + r * layout.rowPitch),
                           fitToWidth(dc, preset->getSwatchName(index), layout.colPitch - layout.colPitch / 20));
            dc.selectFont(oldFont);

            // Printing every page shows the output colours, while any single-page preview shows
            // the input colours.
            const ColourRef fill = printing ? preset->getSwatchOutput(index) : input;
            BrushHandle oldBrush = dc.selectBrush(createSolidBrush(fill));
            PenHandle oldPen = dc.selectPen(createPen(PS_SOLID, 1, fill));
            // On pages that are not drawn no ellipse is attempted, so no failure can come from
            // them.
            const bool circled =
                !drawn || dc.ellipse(x, ySign * (layout.topMargin + layout.nameFontHeight + r * layout.rowPitch),
                                     x + layout.cellWidth, ySign * (layout.topMargin + layout.labelOffset + r * layout.rowPitch));
            dc.selectPen(oldPen);
            dc.selectBrush(oldBrush);
            // One failed ellipse ends the whole sheet with -1, even when every page is being
            // printed.
            if (!circled) {
                dc.endPage();  // the document stays whole up to here
                return -1;
            }

            oldFont = dc.selectFont(labelFont);
            dc.setTextColor(labelColour);
            if (drawn) dc.textOut(x, ySign * (layout.topMargin + layout.labelOffset + 2 + r * layout.rowPitch), label);
            dc.selectFont(oldFont);
        }

        // On the printed page (y upwards) the graphic stands above logoY and the lines below it;
        // a preview (y downwards) puts it in the same place, ending at logoY.
        const int logoTop = ySign > 0 ? layout.logoY - layout.logoHeight : ySign * layout.logoY;
        if (drawn && logo) dc.stretchBitmap(*logo, layout.leftMargin, logoTop, layout.logoWidth, layout.logoHeight);
        FontHandle oldFont = dc.selectFont(nameFont);
        if (drawn) {
            dc.textOut(layout.leftMargin, ySign * layout.nameY, productName);
            dc.textOut(layout.leftMargin, ySign * layout.dateY, footLine);
        }
        dc.selectFont(oldFont);
        dc.endPage();
    }
    return pages;
}
