#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>

#include "ColorChart.h"
#include "DrawingSurface.h"
#include "platform/testing/RecordingDrawing.h"

using namespace qmx;

// Reads every layout value of a chart drawing, by the chart's names for them.
class ColorChartLayoutProbe {
public:
    explicit ColorChartLayoutProbe(const SheetLayout& l) : layout(l) {}
    const SheetLayout layout;
    int tileWidth() const { return layout.cellWidth; }
    int tileHeight() const { return layout.cellHeight; }
    int colPitch() const { return layout.colPitch; }
    int rowPitch() const { return layout.rowPitch; }
    int columns() const { return layout.columns; }
    int rows() const { return layout.rows; }
    int leftMargin() const { return layout.leftMargin; }
    int topMargin() const { return layout.topMargin; }
    int logoY() const { return layout.logoY; }
    int nameY() const { return layout.nameY; }
    int logoWidth() const { return layout.logoWidth; }
};

namespace {

// The layout of the chart drawn as a preview of this size: on the area the drawing chooses.
SheetLayout drawn(int width, int height) {
    RecordingDrawing drawing;
    auto dc = drawing.createBitmapContext(width, height);
    EXPECT_EQ(ColorChart().PrintColorChart(rgb(128, 64, 32), 2, 1, *dc, nullptr, nullptr, width, height), 1);
    const DrawingSurface area = chooseDrawingSurface(*dc, width, height);
    return ColorChart::layout(area.width, area.height);
}

TEST(ColorChartLayout, PrintableA4Area) {
    ColorChartLayoutProbe p(drawn(2030, 2890));
    EXPECT_EQ(p.tileWidth(), 115);
    EXPECT_EQ(p.tileHeight(), 125);
    EXPECT_EQ(p.colPitch(), 129);
    EXPECT_EQ(p.rowPitch(), 180);
    EXPECT_EQ(p.columns(), 15);
    EXPECT_EQ(p.rows(), 15);
    EXPECT_EQ(p.leftMargin(), 54);
    EXPECT_EQ(p.topMargin(), 19);
    EXPECT_EQ(p.logoY(), 2773);
    EXPECT_EQ(p.nameY(), 2778);
}

TEST(ColorChartLayout, ReferencePageAndPreview) {
    const SheetLayout page = drawn(2173, 2845);
    EXPECT_EQ(ColorChartLayoutProbe(page).rows(), 14);
    EXPECT_EQ(ColorChartLayoutProbe(page).logoWidth(), 232);

    ColorChartLayoutProbe p(drawn(300, 400));
    EXPECT_EQ(p.tileWidth(), 17);
    EXPECT_EQ(p.tileHeight(), 17);
    EXPECT_EQ(p.colPitch(), 19);
    EXPECT_EQ(p.rowPitch(), 24);
    EXPECT_EQ(p.leftMargin(), 8);
    EXPECT_EQ(p.topMargin(), 9);
}

TEST(ColorChartTiles, NeighboursOfTheCentre) {
    const std::uint32_t start = rgb(128, 64, 32);
    EXPECT_EQ(ColorChart::tileColor(start, 2, 1, 4, 2, 2), start);
    EXPECT_EQ(ColorChart::tileColor(start, 2, 1, 4, 2, 3), rgb(128, 64, 28));
    EXPECT_EQ(ColorChart::tileColor(start, 2, 1, 4, 3, 2), rgb(130, 62, 32));
    EXPECT_EQ(ColorChart::tileColor(start, 2, 1, 3, 2, 2), rgb(125, 62, 30));
}

TEST(ColorChartTiles, TilesInPaintingOrderWithLabels) {
    RecordingDrawing drawing;
    auto dc = drawing.createBitmapContext(300, 400);
    ColorChart chart;
    chart.PrintColorChart(rgb(128, 64, 32), 2, 1, *dc, nullptr, nullptr, 300, 400);
    auto tiles = drawing.callsOf("rectangle");
    ASSERT_EQ(tiles.size(), 225u);
    // Block 4's centre tile is grid column 7, row 7, the 4 × 25 + 12 = 112th painted.
    EXPECT_EQ(tiles[112].brushColour, rgb(128, 64, 32));
    EXPECT_EQ(tiles[112].left, 8 + 7 * 19);
    EXPECT_EQ(tiles[112].top, 9 + 3 + 7 * 24);  // top margin, name font height, seven row pitches
    auto labels = drawing.callsOf("text");
    ASSERT_EQ(labels.size(), 226u);  // and the product name
    EXPECT_EQ(labels[112].text, u"R: 128 G: 64 B: 32");
    EXPECT_EQ(labels[112].textColour, rgb(20, 21, 20));
    EXPECT_EQ(labels[112].font.face, u"Times New Roman");
}

// The tile colours against LittleCMS's own sRGB and CIE L*a*b* (ICC, D50) conversions with the
// same offsets. The chart's formulas take rounded matrices and the D65 white, so the two agree to
// one unit in the middle of each block (at the edges of the gamut they part further).
TEST(ColorChartTiles, AgreeWithLittleCmsToOneUnit) {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    cmsHTRANSFORM toRgb = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    ASSERT_TRUE(toLab && toRgb);
    auto byte = [](double v) { return static_cast<int>(std::floor(std::clamp(v, 0.0, 1.0) * 255 + 0.5)); };

    const ColourRef starts[] = {rgb(128, 64, 32), rgb(90, 140, 60), rgb(180, 120, 200), rgb(220, 180, 140), rgb(128, 128, 128),
                                rgb(240, 240, 240), rgb(40, 40, 40), rgb(255, 255, 255), rgb(0, 0, 0)};
    const int steps[][2] = {{1, 1}, {2, 1}, {3, 2}};  // small, medium, large: chroma, lightness
    for (ColourRef start : starts) {
        double rgbStart[3] = {redOf(start) / 255.0, greenOf(start) / 255.0, blueOf(start) / 255.0};
        cmsCIELab centre;
        cmsDoTransform(toLab, rgbStart, &centre, 1);
        for (const auto& step : steps)
            for (int block = 0; block < 9; ++block)
                for (int row = 1; row < 4; ++row)
                    for (int column = 1; column < 4; ++column) {
                        cmsCIELab tile = centre;
                        tile.L += (block - 4) * step[1];
                        tile.a += (row - 2) * step[0];
                        tile.b += (column - 2) * step[0];
                        double expected[3];
                        cmsDoTransform(toRgb, &tile, expected, 1);
                        ColourRef got = ColorChart::tileColor(start, step[0], step[1], block, row, column);
                        SCOPED_TRACE(testing::Message() << "start 0x" << std::hex << start << std::dec << " steps " << step[0]
                                                        << "/" << step[1] << " block " << block << " row " << row
                                                        << " column " << column);
                        EXPECT_NEAR(redOf(got), byte(expected[0]), 1);
                        EXPECT_NEAR(greenOf(got), byte(expected[1]), 1);
                        EXPECT_NEAR(blueOf(got), byte(expected[2]), 1);
                    }
    }
    cmsDeleteTransform(toLab);
    cmsDeleteTransform(toRgb);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
}

// Near white and black the large steps leave the colour space: tiles and their labels are clamped.
TEST(ColorChartTiles, ClampedNearWhiteAndBlack) {
    struct Case {
        ColourRef start;
        int tile;  // in painting order
        const char16_t* label;
    };
    const Case cases[] = {{rgb(250, 250, 250), 8 * 25 + 12, u"R: 255 G: 255 B: 255"},  // block 8: L* + 8
                          {rgb(250, 250, 250), 4 * 25 + 12, u"R: 250 G: 250 B: 250"},
                          {rgb(3, 3, 3), 0 * 25 + 12, u"R: 0 G: 0 B: 0"}};  // block 0: L* - 8
    for (const Case& c : cases) {
        RecordingDrawing drawing;
        auto dc = drawing.createBitmapContext(300, 400);
        ColorChart().PrintColorChart(c.start, 3, 2, *dc, nullptr, nullptr, 300, 400);
        auto tiles = drawing.callsOf("rectangle");
        auto labels = drawing.callsOf("text");
        ASSERT_EQ(tiles.size(), 225u);
        EXPECT_EQ(labels[c.tile].text, c.label);
        EXPECT_EQ(tiles[c.tile].brushColour, tiles[c.tile].penColour);
    }
    EXPECT_EQ(ColorChart::tileColor(rgb(255, 255, 255), 3, 2, 8, 2, 2), rgb(255, 255, 255));
    EXPECT_EQ(ColorChart::tileColor(rgb(0, 0, 0), 3, 2, 0, 2, 2), rgb(0, 0, 0));
}

// A tile that cannot be drawn stops the chart there: no later tile, label or footer, and its page is
// ended, so the document stays whole up to that tile.
TEST(ColorChartPage, ATileThatCannotBeDrawnStopsTheChart) {
    RecordingDrawing drawing;
    drawing.failRectanglesFrom = 30;
    auto dc = drawing.createBitmapContext(300, 400);
    EXPECT_EQ(ColorChart().PrintColorChart(rgb(128, 64, 32), 2, 1, *dc, nullptr, nullptr, 300, 400), -1);
    EXPECT_EQ(drawing.callsOf("rectangle").size(), 30u);
    auto texts = drawing.callsOf("text");
    ASSERT_EQ(texts.size(), 30u);  // the labels of the tiles drawn, and no product name
    EXPECT_EQ(texts.back().text.substr(0, 3), u"R: ");
    EXPECT_EQ(drawing.calls.back().op, "endPage");
}

// On a printer the chart is laid out in 0.1 mm with y growing upwards: every y is negated, and the
// fonts have the heights of the layout in those units.
TEST(ColorChartPage, PrinterPageInTenthsOfAMillimetre) {
    RecordingDrawing drawing;  // a page of 203 × 289 mm
    auto dc = drawing.createPrinterContext(u"P", {});
    ColorChart().PrintColorChart(rgb(128, 64, 32), 2, 1, *dc, nullptr, nullptr, 0, 0);
    ASSERT_EQ(drawing.callsOf("mapMode").size(), 1u);
    EXPECT_EQ(drawing.callsOf("mapMode")[0].mapMode, MM_LOMETRIC);

    auto tiles = drawing.callsOf("rectangle");
    ASSERT_EQ(tiles.size(), 225u);
    // Tile 0: left margin 54; top margin 19 and the name font's 28 below the top, 125 high.
    EXPECT_EQ(tiles[0].left, 54);
    EXPECT_EQ(tiles[0].right, 54 + 115);
    EXPECT_EQ(tiles[0].top, -47);
    EXPECT_EQ(tiles[0].bottom, -172);
    EXPECT_EQ(tiles[224].top, -(19 + 28 + 14 * 180));

    auto texts = drawing.callsOf("text");
    ASSERT_EQ(texts.size(), 226u);
    EXPECT_EQ(texts[0].top, -(19 + 125 + 28 + 2));
    EXPECT_EQ(texts[0].font.height, 16);
    EXPECT_EQ(texts[0].font.weight, FW_NORMAL);
    EXPECT_EQ(texts[225].top, -2778);  // the product name at nameY
    EXPECT_EQ(texts[225].font.height, 28);
    EXPECT_EQ(texts[225].font.face, u"Times New Roman");

    auto logo = drawing.callsOf("bitmap");
    EXPECT_TRUE(logo.empty());  // no product, no palette graphic
}

}  // namespace
