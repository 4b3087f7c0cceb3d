// qmx4 screenshot: JobFeeder4's scheduler dialog drawn offscreen into a PNG, after a user's clicks.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/Qmx4Test.h"

using namespace qmx::test;

namespace fs = std::filesystem;

namespace {

// Draws the scheduler dialog and the ink monitor offscreen through qmx4 screenshot, and checks the
// PNG written and the text printed. Each test starts with a printer named Studio 1 on the driver
// the installed product supports. The arguments are the dialog kind, the printer, the picture path
// and control ids to click in order. The tests cover a picture after clicks, a click that creates
// a scheduled task, a dialog closed by a click, and refusals that leave no picture and no task.
class ScreenshotCommandTest : public Qmx4Test {
protected:
    // A failed add is recorded but does not stop the test.
    ScreenshotCommandTest() { EXPECT_EQ(qmx4("printer add 'Studio 1' 'Mutoh VJ-1618 QMX4'"), 0); }
};

}  // namespace

TEST_F(ScreenshotCommandTest, TheDialogIsWrittenAsAPngAfterTheClicks) {
    fs::path picture = machine.root() / "scheduler.png";
    ASSERT_EQ(qmx4("screenshot scheduler 'Studio 1' '" + picture.string() + "' 1007"), 0) << out;
    EXPECT_NE(out.find("The scheduler dialog of Studio 1: "), std::string::npos) << out;
    std::string png = readText(picture);
    // More than 1000 bytes and the PNG signature, whose bytes 1 to 3 spell PNG, show that a real
    // image was written.
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The click on the head-cleaning switch created its task, which stays after Esc.
    EXPECT_EQ(qmx4("tasks"), 0);
    EXPECT_NE(out.find("Studio 1 HeadClean"), std::string::npos) << out;
    // Only the clicked switch's task exists; no nozzle-check task was made.
    EXPECT_EQ(out.find("Studio 1 NozzleCheck"), std::string::npos) << out;
}

TEST_F(ScreenshotCommandTest, APrinterWithoutProductGetsNoPicture) {
    EXPECT_EQ(qmx4("printer add 'Office' 'Other driver'"), 0);
    fs::path picture = machine.root() / "office.png";
    // The printer exists but no installed product supports its driver, so the dialog says so, the
    // command reports it did not open, and exits 1.
    EXPECT_EQ(qmx4("screenshot scheduler Office '" + picture.string() + "'"), 1);
    EXPECT_NE(out.find("QMX4 Scheduler: No installed product supports this printer."), std::string::npos) << out;
    EXPECT_NE(out.find("qmx4: the scheduler dialog of Office did not open"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(picture));
    // A control id that is not a number gives 2.
    EXPECT_EQ(qmx4("screenshot scheduler Office '" + picture.string() + "' next"), 2) << out;  // not a control id
}

TEST_F(ScreenshotCommandTest, APrinterThatDoesNotExistOrAControlItDoesNotHaveIsRefused) {
    fs::path picture = machine.root() / "scheduler.png";
    EXPECT_EQ(qmx4("screenshot scheduler Nobody '" + picture.string() + "'"), 1);
    EXPECT_NE(out.find("qmx4: there is no printer \"Nobody\""), std::string::npos) << out;
    // A missing printer is refused before any product is looked for.
    EXPECT_EQ(out.find("No installed product"), std::string::npos) << out;

    // The controls are looked for first: the switch before the unknown control is not clicked.
    EXPECT_EQ(qmx4("screenshot scheduler 'Studio 1' '" + picture.string() + "' 1007 4242"), 1);
    EXPECT_NE(out.find("the scheduler dialog of Studio 1 has no control 4242; nothing was clicked"), std::string::npos) << out;
    // No picture and no task: the known control listed before 4242 was not clicked either.
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_EQ(qmx4("tasks"), 0);
    EXPECT_EQ(out, "No scheduled tasks\n");
}

// OK closes the dialog: what it said on closing is shown, and the picture is the dialog before it.
TEST_F(ScreenshotCommandTest, ClickingOkSaysWhatTheDialogSaidAndKeepsThePictureBeforeIt) {
    fs::path picture = machine.root() / "scheduler.png";
    ASSERT_EQ(qmx4("screenshot scheduler 'Studio 1' '" + picture.string() + "' 1004 1"), 0) << out;
    EXPECT_NE(out.find("QMX4 Scheduler: "), std::string::npos) << out;
    // The closing click's message is printed, and the picture is the one taken before that click.
    EXPECT_NE(out.find("The scheduler dialog of Studio 1 closed at the click on 1; the picture shows it before that click: "),
              std::string::npos)
        << out;
    EXPECT_EQ(readText(picture).substr(1, 3), "PNG");
}

TEST_F(ScreenshotCommandTest, TheInkMonitorIsDrawnAfterItsFirstRefresh) {
    EXPECT_EQ(qmx4("printer add 'Aficio' 'Aficio MP W7140 QMX4'"), 0);
    EXPECT_EQ(qmx4("standin Aficio model=W7140 online=1 supplies='1 2 3 4 5' quantities='20 35 60 70 15'"), 0) << out;
    fs::path picture = machine.root() / "ink.png";
    ASSERT_EQ(qmx4("screenshot ink Aficio '" + picture.string() + "'"), 0) << out;
    EXPECT_NE(out.find("The ink monitor of Aficio: "), std::string::npos) << out;
    EXPECT_EQ(readText(picture).substr(1, 3), "PNG");
}

TEST_F(ScreenshotCommandTest, AnInkMonitorThatCannotReadThePrinterGetsNoPicture) {
    // On a USB port the TFTP printer has no address: the first refresh fails.
    fs::path picture = machine.root() / "ink.png";
    EXPECT_EQ(qmx4("screenshot ink 'Studio 1' '" + picture.string() + "'"), 1);
    EXPECT_NE(out.find("Error: The printer status could not be read."), std::string::npos) << out;
    EXPECT_NE(out.find("qmx4: the ink monitor of Studio 1 did not open"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(picture));
    // A missing printer is refused with 1, an unknown kind such as palette with 2.
    EXPECT_EQ(qmx4("screenshot ink Nobody '" + picture.string() + "'"), 1);
    EXPECT_NE(out.find("qmx4: there is no printer \"Nobody\""), std::string::npos) << out;
    EXPECT_EQ(qmx4("screenshot palette 'Studio 1' '" + picture.string() + "'"), 2);
}
