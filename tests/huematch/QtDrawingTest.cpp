/*
 * Exercises the Qt drawing port directly: a chart preview drawn into a bitmap context, a printer
 * context whose spooler refuses pages, and files or sizes that it must refuse. Each test first
 * sets up the Qt screen and a temporary machine, then works only through DrawingPort::current().
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "ColorChart.h"
#include "platform/testing/RecordingSpooler.h"
#include "support/TempMachine.h"
#include "support/qt/QtTestScreen.h"

using namespace qmx;
using namespace qmx::test;

namespace {

// Draws the chart into an offscreen bitmap, saves it as a PNG in the temporary machine and reads
// that file back, so the tests check what was written to disk.
QImage previewOf(std::uint32_t colour, int width, int height) {
    qtScreen();
    TempMachine machine;
    auto dc = DrawingPort::current().createBitmapContext(width, height);
    EXPECT_TRUE(dc);
    ColorChart chart;
    chart.PrintColorChart(colour, 2, 1, *dc, nullptr, nullptr, width, height);
    std::u16string path = (machine.root() / "preview.png").u16string();
    EXPECT_TRUE(DrawingPort::current().saveBitmap(*dc, path));
    return QImage(QString::fromStdU16String(path));
}

// The centre of grid tile (column, row) in a 300 × 400 preview: tiles 17 × 17 at pitches 19 and
// 24, margins 8 and 9, the name font 3 high above the grid.
QColor tileCentre(const QImage& image, int column, int row) {
    // For tile (7, 7): x = 8 + 7 × 19 + 8 = 149 and y = 9 + 3 + 7 × 24 + 8 = 188.
    return image.pixelColor(8 + column * 19 + 8, 9 + 3 + row * 24 + 8);
}

TEST(QtDrawing, PreviewTilesCarryTheirColours) {
    QImage image = previewOf(rgb(128, 64, 32), 300, 400);
    ASSERT_EQ(image.size(), QSize(300, 400));
    EXPECT_EQ(tileCentre(image, 7, 7), QColor(128, 64, 32));
    EXPECT_EQ(tileCentre(image, 8, 7), QColor(128, 64, 28));
    EXPECT_EQ(tileCentre(image, 2, 7), QColor(125, 62, 30));
    // Between two tiles the page stays white.
    EXPECT_EQ(image.pixelColor(8 + 17 + 1, 9 + 3 + 8), QColor(Qt::white));
}

TEST(QtDrawing, ADocumentWhosePagesTheQueueRefusedEndsInFailure) {
    qtScreen();
    TempMachine machine;
    RecordingSpooler spooler({u"Plotter"});
    // The same spooler answers both runs. Only the refused run makes endDoc return 0, with
    // ERROR_GEN_FAILURE as the last error.
    for (bool refused : {false, true}) {
        spooler.failPages = refused;
        auto dc = DrawingPort::current().createPrinterContext(u"Plotter", spooler.settings);
        ASSERT_TRUE(dc);
        DrawDocInfo doc;
        doc.docName = u"ColorChart";
        ASSERT_GT(dc->startDoc(doc), 0);
        EXPECT_EQ(dc->startPage(), 1);
        EXPECT_EQ(dc->endPage(), 1);
        EXPECT_EQ(dc->endDoc(), refused ? 0 : 1) << refused;
        EXPECT_EQ(dc->lastError(), refused ? ERROR_GEN_FAILURE : 0u);
    }
}

TEST(QtDrawing, UnreadablePicturesAndSizesAreRefused) {
    qtScreen();
    TempMachine machine;
    std::filesystem::path bogus = machine.root() / "bogus.png";
    writeText(bogus, "not a picture");
    EXPECT_EQ(DrawingPort::current().loadBitmap(bogus.u16string()), nullptr);
    EXPECT_EQ(DrawingPort::current().loadBitmap((machine.root() / "missing.png").u16string()), nullptr);
    // A zero width and a very large width are both refused with nullptr.
    EXPECT_EQ(DrawingPort::current().createBitmapContext(0, 10), nullptr);
    EXPECT_EQ(DrawingPort::current().createBitmapContext(100000, 10), nullptr);
}

}  // namespace
