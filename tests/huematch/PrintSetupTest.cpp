/*
 * Checks how a job is set up for printing through the driver, with recording fakes standing in for
 * the spooler, the drawing port and message boxes. The fixture installs driver files, products and
 * presets into a temporary machine before it loads the sample product, and it gives the printer
 * the name the spooler knows. Each test shapes spooler.settings and runs print(). It then compares
 * the settings the device context was made with (drawing.devMode), the calls recorded by the
 * spooler and the drawing fake, and the boxes shown. Offsets count from block, the end of the
 * public part, plus the PrinterSettings offsets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "ColorChart.h"
#include "PrintSetup.h"
#include "PrinterSettings.h"
#include "platform/ports/DriverSettings.h"
#include "platform/testing/RecordingDrawing.h"
#include "platform/testing/RecordingMessageBoxes.h"
#include "platform/testing/RecordingSpooler.h"
#include "preset/Preset.h"
#include "product/Product.h"
#include "support/TempMachine.h"

using namespace qmx;
using namespace qmx::test;

namespace {

const std::u16string printerName = u"Chart printer";
constexpr std::size_t block = driver_settings::publicSize;  // where the settings the spooler makes have it
// The byte a marked job is expected to carry as 1, chartFlagOffset past the start of the block.
constexpr std::size_t flagAt = block + PrinterSettings::chartFlagOffset;

class PrintSetup : public ::testing::Test {
protected:
    // The files must be installed before the product is loaded from its expected path. The
    // printer's name matches the spooler's only printer, so opening it succeeds unless a test
    // renames it.
    PrintSetup() {
        machine.installDriverFiles();
        machine.installProducts();
        machine.installPresets();
        product.loadDocument(Product::getExpectedPath(u"VJ1618-CMYK"), true);
        printer.printerName = printerName;
    }

    // Packs the sample's default preset, mirrored, into the spooler's settings.
    void storeMirroredPreset() {
        Preset preset(u"VJ1618-CMYK");
        ASSERT_TRUE(preset.loadFromFile(defaultPresetPath()));
        preset.setMirror(true);
        // This writes over the blob area of the spooler's settings in place. If compress fails,
        // the ASSERT ends only this helper, but the test is already marked as failed.
        ASSERT_TRUE(preset.compress(spooler.settings.data() + block + PrinterSettings::blobOffset));
    }

    static std::u16string defaultPresetPath() { return Preset::getGlobalFolderPath(u"VJ1618-CMYK") + u"default.ovpreset.xml"; }

    // The preset in the settings the job's device context was made with.
    std::unique_ptr<Preset> presetOfJob() const {
        auto preset = std::make_unique<Preset>(u"VJ1618-CMYK");
        // The length is checked before uncompressing, so a blob is never read past the end of the
        // device context's settings. Settings that are too short, or a blob that is not a preset,
        // give nullptr.
        if (drawing.devMode.size() < block + PrinterSettings::blobOffset + Preset::blobSize ||
            !preset->uncompress(drawing.devMode.data() + block + PrinterSettings::blobOffset))
            return nullptr;
        return preset;
    }

    HRESULT print() {
        return printThroughDriver(product, printer, u"ColorChart", [&](DrawingContext& dc) {
            dc.startPage();
            dc.endPage();
            return true;
        });
    }

    std::vector<std::u16string> boxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : boxes.shown) texts.push_back(box.text);
        return texts;
    }

    TempMachine machine;
    CapturedConsole console;
    Product product;
    PrinterInfo2 printer;
    RecordingSpooler spooler{{printerName}};
    RecordingDrawing drawing;
    RecordingMessageBoxes boxes;
};

TEST_F(PrintSetup, MarksTheJobAndGivesItTheBasePresetsMirrorSetting) {
    storeMirroredPreset();
    // This copy is taken before printing, so the printer's own settings can be shown unchanged
    // afterwards.
    const std::vector<std::uint8_t> stored = spooler.settings;

    EXPECT_EQ(print(), S_OK);
    // gtest builds the streamed message only when the expectation fails, which means a box was
    // shown, so front() is never read from an empty list.
    EXPECT_TRUE(boxes.shown.empty()) << toUtf8(boxTexts().front());
    EXPECT_EQ(drawing.printerName, printerName);
    ASSERT_EQ(drawing.devMode.size(), stored.size());
    EXPECT_EQ(drawing.devMode[flagAt], 1);
    auto preset = presetOfJob();
    ASSERT_TRUE(preset);
    EXPECT_FALSE(preset->isMirror());  // the default preset (id 0) is not mirrored
    // The driver was asked for the size, the settings, and took the changed ones back; the
    // printer's own settings did not change.
    EXPECT_EQ(spooler.settingsIn, drawing.devMode);
    EXPECT_EQ(spooler.settings, stored);
    EXPECT_TRUE(spooler.settingsSet.empty());
    // The printer is opened, then three documentProperties calls are made in this order, then it
    // is closed.
    std::vector<std::string> expected = {"open Chart printer", "documentProperties 0", "documentProperties 2",
                                         "documentProperties 10", "close"};
    EXPECT_EQ(spooler.calls(), expected);
    ASSERT_FALSE(drawing.calls.empty());
    EXPECT_EQ(drawing.calls.front().op, "startDoc");
    EXPECT_EQ(drawing.calls.front().text, u"ColorChart");
    EXPECT_EQ(drawing.calls.back().op, "endDoc");
}

TEST_F(PrintSetup, WithoutABasePresetTheStoredMirrorSettingStays) {
    storeMirroredPreset();
    // With the base preset file gone, the job keeps the packed preset as stored, so its mirror
    // setting stays true.
    std::filesystem::remove(toUtf8(defaultPresetPath()));
    EXPECT_EQ(print(), S_OK);
    auto preset = presetOfJob();
    ASSERT_TRUE(preset);
    EXPECT_TRUE(preset->isMirror());
}

TEST_F(PrintSetup, ABlobThatHoldsNoPresetIsSaidAndTheJobPrintsAsItIs) {
    // This starts from the blob area's current bytes and overwrites only the first 12, so the rest
    // keeps what the spooler had.
    std::vector<std::uint8_t> blob(spooler.settings.begin() + block + PrinterSettings::blobOffset,
                                   spooler.settings.begin() + block + PrinterSettings::blobOffset + Preset::blobSize);
    std::memcpy(blob.data(), "MSCF\0\0\0\0\xff\xff\xff\x7f", 12);  // a cabinet header that lies about its size
    std::copy(blob.begin(), blob.end(), spooler.settings.begin() + block + PrinterSettings::blobOffset);

    EXPECT_EQ(print(), S_OK);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"Error: failed to load preset");
    EXPECT_EQ(boxes.shown[0].caption, u"QMX4");
    EXPECT_EQ(boxes.shown[0].flags, MB_OK | MB_ICONINFORMATION);
    // A preset that fails to load does not stop the job: the flag is still set, and the blob
    // reaches the device context byte for byte.
    EXPECT_EQ(drawing.devMode[flagAt], 1);
    EXPECT_TRUE(std::equal(blob.begin(), blob.end(), drawing.devMode.begin() + block + PrinterSettings::blobOffset));
}

// Settings in which no marker counts: none at all, one at offset 0 only, one too near the end for
// the flag (the last byte the suite would touch), and no settings at all.
TEST_F(PrintSetup, SettingsWithoutAUsableMarkerStopBeforeAnythingIsPrinted) {
    // Builds a zero-filled buffer with the marker at the given offset, and leaves the marker out
    // when it would not fit.
    auto withMarkerAt = [](std::size_t size, std::size_t at) {
        std::vector<std::uint8_t> b(size, 0);
        if (at + 4 <= size) std::memcpy(b.data() + at, "TFSM", 4);
        return b;
    };
    // Take the third case as a worked example. As the offset-one test below also shows, the block
    // starts four bytes before the marker. A marker at 8 puts the block at 4 and the flag at 4 +
    // chartFlagOffset, which equals the buffer's size.
    const std::vector<std::vector<std::uint8_t>> cases = {
        std::vector<std::uint8_t>(50000, 0),
        withMarkerAt(50000, 0),
        withMarkerAt(4 + PrinterSettings::chartFlagOffset, 8),  // flag would be at the size exactly
        {},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Each case replaces the settings and clears the earlier boxes. drawing.calls is not
        // cleared, because no case may reach the drawing at all.
        spooler.settings = cases[i];
        boxes.shown.clear();
        EXPECT_EQ(print(), E_FAIL);
        ASSERT_EQ(boxTexts().size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, u"Did not find TFSM");
        EXPECT_EQ(boxes.shown[0].flags, MB_OK | MB_ICONWARNING);
        EXPECT_TRUE(drawing.calls.empty());
        EXPECT_EQ(spooler.calls().back(), "close");
    }
}

TEST_F(PrintSetup, OnlyTheFirstMarkerCounts) {
    // The flag still lands at flagAt, the place the first marker gives.
    std::memcpy(spooler.settings.data() + block + 100, "TFSM", 4);  // a second one, too late for a flag
    EXPECT_EQ(print(), S_OK);
    EXPECT_EQ(drawing.devMode[flagAt], 1);
}

TEST_F(PrintSetup, AMarkerFoundAtOffsetOneGivesABlockBeforeTheBuffer) {
    // With the marker at offset 1, the block starts at -3, so the flag is expected at
    // chartFlagOffset - 3, inside this buffer of chartFlagOffset bytes.
    std::vector<std::uint8_t> settings(PrinterSettings::chartFlagOffset, 0);
    std::memcpy(settings.data() + 1, "TFSM", 4);
    spooler.settings = settings;
    EXPECT_EQ(print(), S_OK);  // "Error loading devmode": the driver does not take settings of this shape
    EXPECT_EQ(drawing.devMode[PrinterSettings::chartFlagOffset - 3], 1);
}

TEST_F(PrintSetup, SettingsTheDriverDoesNotHandOutOrTakeBack) {
    // The settings cannot be fetched, so there is nothing to search: the print returns E_FAIL and
    // shows two boxes.
    spooler.failSettingsOut = true;
    EXPECT_EQ(print(), E_FAIL);
    std::vector<std::u16string> fetchFailed = {u"Error loading devmode driver", u"Did not find TFSM"};
    EXPECT_EQ(boxTexts(), fetchFailed);

    boxes.shown.clear();
    spooler.failSettingsOut = false;
    // Now the settings come out, but the driver does not take them back, and the job still prints.
    spooler.failSettingsIn = true;
    EXPECT_EQ(print(), S_OK);
    std::vector<std::u16string> notTaken = {u"Error: failed to load preset", u"Error loading devmode"};
    EXPECT_EQ(boxTexts(), notTaken);
    EXPECT_EQ(drawing.devMode[flagAt], 1);  // printed with the settings as changed here
}

TEST_F(PrintSetup, PrinterOrDeviceContextMissing) {
    printer.printerName = u"Nobody";
    // An unknown printer fails at opening. The boxes from this run and the next gather in one
    // list, and neither run reaches the drawing.
    EXPECT_EQ(print(), E_FAIL);
    printer.printerName = printerName;
    drawing.failPrinterContext = true;
    EXPECT_EQ(print(), E_FAIL);
    std::vector<std::u16string> expected = {u"OpenPrinter failed", u"Error: failed to load preset", u"CreateDC failed"};
    EXPECT_EQ(boxTexts(), expected);
    EXPECT_EQ(boxes.shown.back().flags, MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(drawing.calls.empty());
}

TEST_F(PrintSetup, ADocumentThatCannotStart) {
    storeMirroredPreset();
    struct Case {
        std::uint32_t error;
        HRESULT result;
        const char16_t* text;
    };
    // A cancelled start (1223) returns S_OK, while other errors return E_FAIL. Both cases show the
    // error number and start no page.
    const Case cases[] = {{ERROR_CANCELLED, S_OK, u"Startdoc failed. Error: 1223"},
                          {5, E_FAIL, u"Startdoc failed. Error: 5"}};
    for (const Case& c : cases) {
        drawing.startDocError = c.error;
        drawing.calls.clear();
        boxes.shown.clear();
        EXPECT_EQ(print(), c.result);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.text);
        EXPECT_EQ(drawing.callsOf("startPage").size(), 0u);
    }
}

TEST_F(PrintSetup, ADocumentTheQueueDidNotTakeIsAFailure) {
    storeMirroredPreset();
    // The page was started and ended, but endDoc reports an error, so the print fails and shows
    // that number.
    drawing.endDocError = ERROR_GEN_FAILURE;
    EXPECT_EQ(print(), E_FAIL);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"EndDoc failed. Error: 31");
    EXPECT_EQ(boxes.shown[0].flags, MB_OK | MB_ICONWARNING);
}

// A chart whose tiles cannot be drawn fails its print with a box, after its document was ended, so
// the queue keeps a whole job of what was drawn.
TEST_F(PrintSetup, AChartThatCannotBeDrawnFailsThePrint) {
    storeMirroredPreset();
    // The drawing fake fails rectangles from the first one on, so no tile can be drawn.
    drawing.failRectanglesFrom = 0;
    EXPECT_EQ(ColorChart().Print(rgb(128, 64, 32), 2, 1, &product, nullptr, &printer), E_FAIL);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"ColorChart could not be drawn whole: its job holds only what was drawn before the "
                                   u"failure; cancel that job and print again");
    EXPECT_EQ(boxes.shown[0].flags, MB_OK | MB_ICONWARNING);
    // endDoc is called exactly once, so the job is ended even though the drawing failed.
    EXPECT_EQ(drawing.callsOf("endDoc").size(), 1u);
}

}  // namespace
