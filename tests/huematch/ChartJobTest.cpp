// A chart printed through the Qt drawing adapter on a printer of the embedded spooler: a PDF job
// with the settings the print set-up gave it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ColorChart.h"
#include "platform/embedded/EmbeddedSpoolerAdmin.h"
#include "PrinterSettings.h"
#include "platform/ports/DriverSettings.h"
#include "platform/qt/QtDrawing.h"
#include "platform/testing/RecordingMessageBoxes.h"
#include "preset/Preset.h"
#include "product/Product.h"
#include "support/TempMachine.h"
#include "support/qt/QtTestScreen.h"

using namespace qmx;
using namespace qmx::test;

namespace {

const std::u16string printerName = u"Chart printer";
// The settings hold the public part first and then the private part, and within the private part
// the chart flag sits at chartFlagOffset.
constexpr std::size_t flagAt = driver_settings::publicSize + PrinterSettings::chartFlagOffset;

class ChartJob : public ::testing::Test {
protected:
    // Driver files, products and presets are installed into the temporary machine before the
    // product document is loaded from its expected path.
    ChartJob() {
        machine.installDriverFiles();
        machine.installProducts();
        machine.installPresets();
        product.loadDocument(Product::getExpectedPath(u"VJ1618-CMYK"), true);
    }

    // A printer whose settings carry the sample's default preset, mirrored.
    void addPrinter(const std::u16string& name, const std::u16string& port) {
        ASSERT_EQ(EmbeddedSpoolerAdmin().addPrinter(name, u"Mutoh VJ-1618 QMX4", port), SpoolerChange::done);
        std::vector<std::uint8_t> settings = makeDriverSettings(name, paperA4);
        Preset preset(u"VJ1618-CMYK");
        ASSERT_TRUE(preset.loadFromFile(Preset::getGlobalFolderPath(u"VJ1618-CMYK") + u"default.ovpreset.xml"));
        // Mirror is turned on so that the printer's stored preset differs from the default one,
        // which lets the first test tell which preset its job carried.
        preset.setMirror(true);
        // The compressed preset goes into the private part of the settings at blobOffset.
        ASSERT_TRUE(preset.compress(settings.data() + driver_settings::publicSize + PrinterSettings::blobOffset));
        ASSERT_TRUE(SpoolerPort::current().openPrinter(name)->setPrinterSettings(settings));
    }

    // Only the printer name is set in the info. The chart uses the colour 128,64,32, steps 2 and
    // 1, and this fixture's product.
    HRESULT printChart(const std::u16string& name) {
        PrinterInfo2 info;
        info.printerName = name;
        return ColorChart().Print(rgb(128, 64, 32), 2, 1, &product, nullptr, &info);
    }

    // This uses EXPECT, because gtest's fatal assertions need a void function; a printer that
    // cannot be opened yields an empty list.
    std::vector<JobInfo2> queue(const std::u16string& name) {
        std::vector<JobInfo2> jobs;
        auto printer = SpoolerPort::current().openPrinter(name);
        EXPECT_TRUE(printer && printer->enumJobs(0, 100, jobs));
        return jobs;
    }

    // The first call, with empty buffers, gives the size needed; the second, with DM_OUT_BUFFER,
    // fills a buffer of that size.
    std::vector<std::uint8_t> storedSettings(const std::u16string& name) {
        auto printer = SpoolerPort::current().openPrinter(name);
        std::vector<std::uint8_t> settings(printer->documentProperties({}, {}, 0));
        EXPECT_EQ(printer->documentProperties(settings, {}, DM_OUT_BUFFER), IDOK);
        return settings;
    }

    QtUserInterface& screen = qtScreen();  // before the boxes, which must stand in for its own
    TempMachine machine;
    CapturedConsole console;
    Product product;
    RecordingMessageBoxes boxes;
};

TEST_F(ChartJob, TheChartLandsInTheQueueAsAPdfWithTheSettingsOfItsJob) {
    addPrinter(printerName, u"USB001");
    // This snapshot of the printer's own settings is used to check the job's settings size and
    // that printing left the stored settings unchanged.
    const std::vector<std::uint8_t> before = storedSettings(printerName);

    ASSERT_EQ(printChart(printerName), S_OK);
    EXPECT_TRUE(boxes.shown.empty());
    std::vector<JobInfo2> jobs = queue(printerName);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].documentName, u"ColorChart");
    EXPECT_EQ(jobs[0].dataType, u"emf");
    EXPECT_EQ(jobs[0].totalPages, 1u);
    // Once Print returns, neither the error bit nor the still-spooling bit may remain.
    EXPECT_EQ(jobs[0].status & (JOB_STATUS_ERROR | JOB_STATUS_SPOOLING), 0u);
    std::string pdf = readText(toUtf8(EmbeddedSpoolerAdmin().jobDataPath(printerName, jobs[0].jobId)));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // 210 mm at 72 points to the inch gives 595.3, which the box writes as 595.
    EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos);  // A4 in points

    ASSERT_EQ(jobs[0].devMode.size(), before.size());
    // The job's settings carry the chart flag, while the preset inside them is the default one,
    // not the printer's mirrored preset.
    EXPECT_EQ(jobs[0].devMode[flagAt], 1);
    Preset printed(u"VJ1618-CMYK");
    ASSERT_TRUE(printed.uncompress(jobs[0].devMode.data() + driver_settings::publicSize + PrinterSettings::blobOffset));
    EXPECT_FALSE(printed.isMirror());  // from the default preset
    // The flag and the preset went into the job's copy only; the printer's stored settings are
    // byte for byte as before.
    EXPECT_EQ(storedSettings(printerName), before);
}

TEST_F(ChartJob, APrinterOnTheFilePortAsksForTheOutputFile) {
    addPrinter(u"To file", u"FILE:");
    // Nobody to ask: the document is cancelled, which is no failure of the print.
    ASSERT_EQ(printChart(u"To file"), S_OK);
    // With no output prompt set, one message box reports that the document failed to start, and no
    // job is queued.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"Startdoc failed. Error: 1223");
    EXPECT_TRUE(queue(u"To file").empty());

    QtDrawing drawing;
    // The Qt drawing adapter is installed only for this scope, so the second print uses its output
    // prompt.
    ScopedAdapter<Drawing> installed(drawing);
    const std::filesystem::path out = machine.root() / "chart.pdf";
    std::u16string asked;
    // The prompt receives the document name and answers with the file path; the PDF then goes to
    // that file and not to the queue.
    drawing.setOutputPrompt([&](wstring_view document) -> std::optional<wstring> {
        asked = wstring(document);
        return out.u16string();
    });
    ASSERT_EQ(printChart(u"To file"), S_OK);
    EXPECT_EQ(asked, u"ColorChart");
    EXPECT_EQ(readText(out).substr(0, 5), "%PDF-");
    EXPECT_TRUE(queue(u"To file").empty());
}

TEST_F(ChartJob, ThePageIsThePaperOfTheSettingsLessItsMargins) {
    addPrinter(printerName, u"USB001");
    struct Case {
        std::vector<std::uint8_t> settings;
        int widthMm, heightMm;
    };
    // Each page is the paper less 7 mm across and 8 mm down. A4's 210 × 297 mm gives 203 × 289,
    // and 16100 × 20000 tenths of a millimetre, which is 1610 × 2000 mm, gives 1603 × 1992.
    const Case cases[] = {{makeDriverSettings(printerName, paperA4), 203, 289},
                          {makeDriverSettings(printerName, PaperSize{16100, 20000}), 1603, 1992},
                          {{}, 203, 289}};  // settings that name no paper: A4
    for (const Case& c : cases) {
        auto dc = DrawingPort::current().createPrinterContext(printerName, c.settings);
        ASSERT_TRUE(dc);
        EXPECT_EQ(dc->deviceCaps(HORZSIZE), c.widthMm);
        EXPECT_EQ(dc->deviceCaps(VERTSIZE), c.heightMm);
    }
    // A printer the spooler does not know gives no context at all.
    EXPECT_EQ(DrawingPort::current().createPrinterContext(u"Nobody", {}), nullptr);
}

}  // namespace
