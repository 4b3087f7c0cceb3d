#include <gtest/gtest.h>

#include "ColorChart.h"
#include "platform/testing/RecordingDrawing.h"

using namespace qmx;

// Reads every layout value of the chart's last drawing.
class ColorChartLayoutProbe {
public:
    explicit ColorChartLayoutProbe(const ColorChart& c) : chart(c) {}
    const ColorChart& chart;
    int tileWidth() const { return chart.tileWidth; }
    int tileHeight() const { return chart.tileHeight; }
    int colPitch() const { return chart.colPitch; }
    int rowPitch() const { return chart.rowPitch; }
    int columns() const { return chart.columns; }
    int rows() const { return chart.rows; }
    int leftMargin() const { return chart.leftMargin; }
    int topMargin() const { return chart.topMargin; }
    int logoY() const { return chart.logoY; }
    int nameY() const { return chart.nameY; }
    int logoWidth() const { return chart.logoWidth; }
};

namespace {

ColorChart drawn(int width, int height) {
    RecordingDrawing drawing;
    auto dc = drawing.createBitmapContext(width, height);
    ColorChart chart;
    chart.PrintColorChart(rgb(128, 64, 32), 2, 1, *dc, nullptr, nullptr, width, height);
    return chart;
}

TEST(ColorChartLayout, PrintableA4Area) {
    ColorChart chart = drawn(2030, 2890);
    ColorChartLayoutProbe p(chart);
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
    ColorChart page = drawn(2173, 2845);
    EXPECT_EQ(ColorChartLayoutProbe(page).rows(), 14);
    EXPECT_EQ(ColorChartLayoutProbe(page).logoWidth(), 232);

    ColorChart preview = drawn(300, 400);
    ColorChartLayoutProbe p(preview);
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

}  // namespace
