/*
 * Checks SheetLayout's grid for the reference page and the printable A4 area, and PrintPalette
 * drawing onto RecordingDrawing contexts that record each call by kind. PrintPalette takes a
 * context, a product, a size and a page index, where -1 means every page. It returns the page
 * count, 0 when there are no swatches and -1 on failure. Previews use bitmap contexts and input
 * colours, while printer contexts use tenths of millimetres, y negated and output colours. The
 * fixture installs products, loads one product document and fixes the clock, so the foot lines are
 * known.
 */
#include <gtest/gtest.h>

#include "PaletteFixture.h"
#include "SheetLayout.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/RecordingDrawing.h"
#include "platform/testing/RecordingMessageBoxes.h"
#include "product/Product.h"

using namespace qmx;
using namespace qmx::test;

namespace {

TEST(PaletteSheetLayout, TheReferencePageAndThePrintableA4Area) {
    // Six columns of pitch 315 and eight rows of pitch 283 give 48 cells a page.
    SheetLayout page(2070, 2710, paletteProportions);
    EXPECT_EQ(page.cellWidth, 200);
    EXPECT_EQ(page.cellHeight, 200);
    EXPECT_EQ(page.colPitch, 315);
    EXPECT_EQ(page.rowPitch, 283);
    EXPECT_EQ(page.columns, 6);
    EXPECT_EQ(page.rows, 8);
    EXPECT_EQ(page.cellsPerPage(), 48);
    EXPECT_EQ(page.leftMargin, 147);
    EXPECT_EQ(page.topMargin, 73);
    EXPECT_EQ(page.logoY, 2391);

    // A printable area of 203 × 289 mm in tenths of millimetres. The grid and left margin stay;
    // cells, pitches and the foot lines move.
    SheetLayout a4(2030, 2890, paletteProportions);
    EXPECT_EQ(a4.cellWidth, 196);
    EXPECT_EQ(a4.cellHeight, 213);
    EXPECT_EQ(a4.colPitch, 308);
    EXPECT_EQ(a4.rowPitch, 301);
    EXPECT_EQ(a4.columns, 6);
    EXPECT_EQ(a4.rows, 8);
    EXPECT_EQ(a4.leftMargin, 147);
    EXPECT_EQ(a4.topMargin, 81);
    EXPECT_EQ(a4.logoY, 2546);
    EXPECT_EQ(a4.nameY, 2551);
    // The date line sits one name-font height below the product line.
    EXPECT_EQ(a4.dateY, 2551 + a4.nameFontHeight);
}

TEST(PaletteSheetLayout, AreasTooSmallForOneSwatch) {
    // Zero, tiny, one-side-tiny and negative sizes: holdsACell is false for each, so such areas
    // can be refused before drawing.
    const std::pair<int, int> sizes[] = {{0, 0}, {5, 5}, {2070, 10}, {10, 2710}, {-2070, 2710}, {2070, -2710}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        EXPECT_FALSE(SheetLayout(w, h, paletteProportions).holdsACell());
    }
    EXPECT_TRUE(SheetLayout(300, 400, paletteProportions).holdsACell());
}

class PaletteSheet : public PaletteFixture {
protected:
    PaletteSheet() {
        // Products are installed first, since the document is loaded from the machine's product
        // folder.
        machine.installProducts();
        product.loadDocument(machine.path("ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml"), true);
    }

    // `count` swatches "S0", "S1", ...: input RGB(i, 0, 0), output RGB(0, i, 0); every third disabled.
    Preset& numbered(int count) {
        // Swatch i has input RGB(i, 0, 0) and output RGB(0, i, 0), so a drawn colour shows the
        // swatch and which colour was used. Swatches with i % 3 == 2 are disabled.
        std::vector<SwatchSpec> swatches;
        for (int i = 0; i < count; ++i)
            swatches.push_back({u"S" + fromUtf8(std::to_string(i)), rgb(i, 0, 0), rgb(0, i, 0), i % 3 != 2});
        return presetWith(swatches);
    }

    // The preview of the reference page (2070 × 2710) of page `page`.
    int preview(int count, int page) {
        // A fresh bitmap context of the reference size, and a preset rebuilt with count swatches,
        // on each call.
        auto dc = drawing.createBitmapContext(2070, 2710);
        Palette palette(&numbered(count));
        return palette.PrintPalette(*dc, &product, 2070, 2710, page);
    }

    Product product;
    RecordingDrawing drawing;
    RecordingMessageBoxes boxes;
    FixedClock clock{1738591500};  // 3 February 2025, 14:05 UTC
};

TEST_F(PaletteSheet, PagesOfSwatchesSixByEight) {
    struct Case {
        int swatches, pages;
    };
    // Pages are count over 48, rounded up: 49 needs 2 and 97 needs 3.
    for (Case c : {Case{1, 1}, Case{48, 1}, Case{49, 2}, Case{97, 3}}) {
        SCOPED_TRACE(c.swatches);
        drawing.calls.clear();
        EXPECT_EQ(preview(c.swatches, -1), c.pages);
        EXPECT_EQ(drawing.callsOf("startPage").size(), std::size_t(c.pages));
        EXPECT_EQ(drawing.callsOf("endPage").size(), std::size_t(c.pages));
        // Disabled swatches get a circle too; each page gets one bitmap, the logo.
        EXPECT_EQ(drawing.callsOf("ellipse").size(), std::size_t(c.swatches));  // disabled ones too
        EXPECT_EQ(drawing.callsOf("bitmap").size(), std::size_t(c.pages));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PaletteSheet, NoSwatchesSaysSoAndDrawsNothing) {
    // An empty preset returns 0 pages and draws nothing, not even a page start.
    EXPECT_EQ(preview(0, -1), 0);
    EXPECT_TRUE(drawing.calls.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The caption and flags differ from the export errors, and the box has no owner window.
    EXPECT_EQ(boxes.shown[0].text, u"error: No swatches");
    EXPECT_EQ(boxes.shown[0].caption, u"QMX4");
    EXPECT_EQ(boxes.shown[0].flags, MB_OK | MB_TOPMOST | MB_SETFOREGROUND);
    EXPECT_EQ(boxes.shown[0].owner, nullptr);
}

TEST_F(PaletteSheet, OnePagePreviewShowsOnlyItsPageInInputColours) {
    // Page index 1 is the second page, holding only swatch 48 of 49; the return is still the total
    // of 2.
    EXPECT_EQ(preview(49, 1), 2);
    EXPECT_EQ(drawing.callsOf("startPage").size(), 2u);  // the first page is laid out, not drawn

    auto circles = drawing.callsOf("ellipse");
    ASSERT_EQ(circles.size(), 1u);
    const SheetLayout layout(2070, 2710, paletteProportions);
    // The circle runs from topMargin + nameFontHeight to topMargin + labelOffset, one cell width
    // wide, between name and label.
    EXPECT_EQ(circles[0].left, 147);
    EXPECT_EQ(circles[0].top, 73 + layout.nameFontHeight);
    EXPECT_EQ(circles[0].right, 147 + 200);
    EXPECT_EQ(circles[0].bottom, 73 + layout.labelOffset);
    // A preview paints brush and pen with the swatch's input colour.
    EXPECT_EQ(circles[0].brushColour, rgb(48, 0, 0));  // swatch 48's input
    EXPECT_EQ(circles[0].penColour, rgb(48, 0, 0));

    auto texts = drawing.callsOf("text");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, u"S48");
    EXPECT_EQ(texts[0].top, 73);
    EXPECT_EQ(texts[0].textColour, rgb(0, 0, 0));
    EXPECT_EQ(texts[0].font.height, layout.nameFontHeight);
    // The label gives the drawn colour's channels, 2 units below the circle.
    EXPECT_EQ(texts[1].text, u"R: 48 G: 0 B: 0");
    EXPECT_EQ(texts[1].top, 73 + layout.labelOffset + 2);
    EXPECT_EQ(texts[1].font.height, layout.labelFontHeight);
    EXPECT_EQ(texts[1].font.face, u"Times New Roman");
    EXPECT_EQ(texts[2].text, u"VJ-1618 Wide Format, CMYK inks");
    EXPECT_EQ(texts[2].top, layout.nameY);
    // Preset name, two spaces, a dash, then the local time without zero padding: 14:05 is written
    // "14:5".
    EXPECT_EQ(texts[3].text, u"Mugs  -  2025-2-3 14:5");
    EXPECT_EQ(texts[3].top, layout.dateY);
    for (int i : {2, 3}) {
        EXPECT_EQ(texts[i].textColour, rgb(20, 21, 20));
        EXPECT_EQ(texts[i].font.height, layout.nameFontHeight);
        EXPECT_EQ(texts[i].left, 147);
    }

    auto logo = drawing.callsOf("bitmap");
    ASSERT_EQ(logo.size(), 1u);
    EXPECT_EQ(logo[0].left, 147);
    // The logo's bottom sits at logoY. Right and bottom hold its width and height as the recording
    // stores them.
    EXPECT_EQ(logo[0].top, 2391 - layout.logoHeight);  // ending where the lines begin, as on the printed page
    EXPECT_EQ(logo[0].right, layout.logoWidth);
    EXPECT_EQ(logo[0].bottom, layout.logoHeight);
    EXPECT_EQ(drawing.loadedBitmaps, std::vector<std::u16string>{product.getPaletteGraphic()});
}

TEST_F(PaletteSheet, PrintedPagesAreInTenthsOfMillimetresWithOutputColours) {
    Palette palette(&numbered(7));
    // A size of 0 × 0 is passed, so the layout comes from the printer: 203 × 289 mm is 2030 × 2890
    // tenths of millimetres.
    auto dc = drawing.createPrinterContext(u"P", {});  // 203 × 289 mm, no bitmap
    EXPECT_EQ(palette.PrintPalette(*dc, &product, 0, 0, -1), 1);
    EXPECT_EQ(drawing.callsOf("mapMode").at(0).mapMode, MM_LOMETRIC);

    const SheetLayout layout(2030, 2890, paletteProportions);
    auto circles = drawing.callsOf("ellipse");
    ASSERT_EQ(circles.size(), 7u);
    // The seventh swatch starts the second row.
    EXPECT_EQ(circles[6].left, 147);
    // MM_LOMETRIC's y grows upwards, so every top is negated; row two is one rowPitch of 301 below
    // row one.
    EXPECT_EQ(circles[6].top, -(81 + layout.nameFontHeight + 301));
    EXPECT_EQ(circles[6].bottom, -(81 + layout.labelOffset + 301));
    // The sixth circle ends row one: 147 + 5 × 308 = 1687.
    EXPECT_EQ(circles[5].left, 147 + 5 * 308);
    // Printing uses output colours, so swatch 5 is RGB(0, 5, 0).
    EXPECT_EQ(circles[5].brushColour, rgb(0, 5, 0));  // swatch 5's output
    EXPECT_EQ(drawing.callsOf("bitmap").at(0).top, -2546);
    EXPECT_EQ(drawing.callsOf("text").back().top, -layout.dateY);
}

TEST_F(PaletteSheet, FailuresAndAreasThatCannotHoldASwatch) {
    drawing.failEllipses = true;
    // A failed ellipse stops the sheet at once with -1.
    EXPECT_EQ(preview(3, -1), -1);
    EXPECT_EQ(drawing.callsOf("text").size(), 1u);  // the first name, before its circle failed

    drawing.failEllipses = false;
    drawing.failBitmaps = true;  // a graphic that cannot be loaded leaves its place empty
    drawing.calls.clear();
    // A failed bitmap does not stop it. The page still counts, and the texts are 3 names + 3
    // labels + 2 foot lines = 8.
    EXPECT_EQ(preview(3, -1), 1);
    EXPECT_TRUE(drawing.callsOf("bitmap").empty());
    EXPECT_EQ(drawing.callsOf("text").size(), 3u * 2 + 2);

    // Both areas fail holdsACell, so -1 comes back before any page starts; the preset still has
    // the last preview's three swatches.
    for (auto [w, h] : {std::pair{10, 10}, std::pair{-2070, 2710}}) {
        drawing.calls.clear();
        auto dc = drawing.createBitmapContext(100, 100);
        EXPECT_EQ(Palette(&preset).PrintPalette(*dc, &product, w, h, -1), -1);
        EXPECT_TRUE(drawing.callsOf("startPage").empty());
    }
}

TEST_F(PaletteSheet, FootLineIsLocalTimeAndCutToItsBuffer) {
    // 14:05 UTC plus ten hours is 00:05 of the next day.
    clock.utcOffset = 3600 * 10;  // ten hours ahead: already the next day
    const std::string longName(70, 'N');
    ASSERT_TRUE(preset.loadFromFile(file("long.ovpreset.xml", presetXml("7", "P1", longName))));
    preset.addSwatch(u"one", 0, 0, true);
    auto dc = drawing.createBitmapContext(2070, 2710);
    Palette(&preset).PrintPalette(*dc, nullptr, 0, 0, 0);
    // The 70-character name alone fills the foot line's 63 characters, so none of the date is
    // left.
    EXPECT_EQ(drawing.callsOf("text").back().text, fromUtf8(longName).substr(0, 63));

    preset.setName(u"Mugs");
    drawing.calls.clear();
    Palette(&preset).PrintPalette(*dc, nullptr, 0, 0, 0);
    // With a short name, the date appears in local time: the next day at 0:5.
    EXPECT_EQ(drawing.callsOf("text").back().text, u"Mugs  -  2025-2-4 0:5");
}

TEST_F(PaletteSheet, PrintNeedsAProductAndAPrinter) {
    Palette palette(&numbered(2));
    PrinterInfo2 printer;
    printer.printerName = u"P";
    // Either argument null gives E_FAIL before anything is drawn.
    EXPECT_EQ(palette.Print(nullptr, &printer), E_FAIL);
    EXPECT_EQ(palette.Print(&product, nullptr), E_FAIL);
    EXPECT_TRUE(drawing.calls.empty());
}

}  // namespace

// A name wider than its column (315 less a twentieth on the reference page; the recording draws
// each character 16 wide in the 32-high name font) is cut with "…", never inside a character.
TEST_F(PaletteSheet, ANameWiderThanItsColumnIsCut) {
    struct Case {
        std::u16string name, drawn;
    };
    // In the third case the pair falls at units 17 and 18. Keeping 17 units would split it, so
    // only the 16 A's stay before the mark.
    const std::u16string emoji = u"\U0001F600";
    // The column is 315 less 15.75, which is 299.25. 18 characters take 288 and fit; 19 take 304,
    // so 17 (272) plus the 16-wide mark (288) are drawn.
    const Case cases[] = {
        {u"ABCDEFGHIJKLMNOPQR", u"ABCDEFGHIJKLMNOPQR"},           // 18 × 16 = 288: whole
        {u"ABCDEFGHIJKLMNOPQRS", u"ABCDEFGHIJKLMNOPQ\u2026"},     // 19: 17 and the mark
        {std::u16string(16, u'A') + emoji + u"BB", std::u16string(16, u'A') + u"\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.name));
        presetWith({{c.name, rgb(1, 2, 3), rgb(4, 5, 6)}});
        drawing.calls.clear();
        auto dc = drawing.createBitmapContext(2070, 2710);
        // One swatch fills page 0, and its name is the first text drawn.
        ASSERT_EQ(Palette(&preset).PrintPalette(*dc, &product, 2070, 2710, 0), 1);
        EXPECT_EQ(drawing.callsOf("text").at(0).text, c.drawn);
    }
}
