// The ink monitor dialogs, run through the Qt adapter offscreen with a script of a user's steps:
// the TFTP printers against a stand-in TFTP client that "fetches" a status file of the test's
// making, the status-library printers against the stand-in status library.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "InkMachine.h"
#include "InkMonUI.h"
#include "StatusFile.h"
#include "platform/ports/Files.h"
#include "platform/ports/PrinterStatus.h"
#include "platform/ports/Process.h"
#include "platform/qt/QtDialogDriver.h"
#include "platform/testing/RecordingMessageBoxes.h"
#include "platform/testing/RecordingShell.h"
#include "product/Product.h"
#include "standin/StandInDescription.h"
#include "support/qt/QtTestScreen.h"
#include "ui/InkMonTemplates.h"

using namespace qmx::test;
using namespace qmx;

namespace fs = std::filesystem;

namespace {

// Stands for the system's TFTP client: writes the served status file where the client would have
// written it and says it received it, or nothing when none is served, and counts the transfers.
class StandInTftpClient : public Processes {
public:
    // scope_ is built with this object, which is how the code under test reaches this client in
    // place of the system's while the fixture lives.
    StandInTftpClient() : scope_(*this) {}
    // The program's arguments are ignored; only the commands sent on standard input and the
    // working directory matter.
    int run(const std::string& program, const std::vector<std::string>&, const ProcessOptions& options) override {
        EXPECT_EQ(program, "tftp");
        // Every call counts, including calls that serve nothing, so tests can check how many
        // fetches happened.
        ++transfers;
        const std::string& input = options.standardInput;
        auto get = input.find("get PrStatus ");
        // With nothing served no file is written and no output is set, which the monitor treats as
        // a failed fetch.
        if (served && get != std::string::npos) {
            // 13 is the length of "get PrStatus ", so for "get PrStatus st.bin\n" the name is
            // "st.bin", the text up to the newline.
            auto name = input.substr(get + 13, input.find('\n', get) - get - 13);
            writeText(fs::path(options.workingDirectory) / name, *served);
            // What the client says in verbose mode once the whole file is in.
            if (options.output) *options.output = "tftp> getting PrStatus\nReceived " + std::to_string(served->size()) + " bytes\n";
        }
        // The exit code is 0 even when nothing was served, so a failed fetch differs from a good
        // one only by the missing file and output.
        return 0;
    }

    // Reset it to make the next fetch fail, or set new bytes between steps to change what the next
    // refresh reads.
    std::optional<std::string> served;
    int transfers = 0;

private:
    ScopedAdapter<Processes> scope_;
};

// Slot levels 80, 60, 50, 40, 30, 20, 10, 0; a waste value of 30 (collector 70); ready.
StatusFile eightSlots() {
    // The 192 bytes end with the last field written, the 32-bit waste value at 188 to 191.
    StatusFile file(192);
    const std::uint16_t levels[] = {80, 60, 50, 40, 30, 20, 10, 0};
    // Slot i's 16-bit level sits at 146 + 4i, so slot 0 is at 146 and slot 7 at 174.
    for (int i = 0; i < 8; ++i) file.put16(146 + 4 * i, levels[i]);
    // put32 returns the file, so the waste value and the ready flag at 32 chain in one expression;
    // the collector is 100 - 30 = 70.
    return file.put32(188, 30).put32(32, 1);
}

const std::u16string printer = u"VJ-1618 on the network";
const std::u16string statusLibraryPrinter = u"Aficio MP W7140 QMX4";

class InkMonUITest : public testing::Test {
protected:
    // Each test starts with drivers and products installed, the TFTP printer on its own standard
    // TCP/IP port, and the eight-slot status file served.
    InkMonUITest() {
        machine.installDriverFiles();
        machine.installProducts();
        // The unedited definition is kept so that each call of product() edits the original, not
        // the previous edit.
        sampleDefinition = readText(definitionFile);
        machine.addPrinter(printer, u"IP_192.0.2.7");
        machine.setTcpipPort(u"IP_192.0.2.7", u"192.0.2.7");
        tftp.served = eightSlots().bytes();
    }

    // The sample TFTP product, its status-monitor type (and, when given, more of its text) changed.
    Product& product(const std::string& type, const std::string& from = {}, const std::string& to = {}) {
        // Only the first status_mon_type mark and the first occurrence of from are replaced. The
        // result overwrites the definition file and is loaded into the one product_ the test
        // shares.
        std::string text = sampleDefinition;
        const std::string mark = "<status_mon_type>MutohTFTP</status_mon_type>";
        text.replace(text.find(mark), mark.size(), "<status_mon_type>" + type + "</status_mon_type>");
        if (!from.empty()) text.replace(text.find(from), from.size(), to);
        writeText(definitionFile, text);
        EXPECT_TRUE(product_.loadDocument(wide(definitionFile), true));
        return product_;
    }

    Product& statusLibraryProduct() {
        // The status-library product is loaded as installed, without edits.
        EXPECT_TRUE(product_.loadDocument(machine.path("ProgramData/Orvane/QMX4/Products/MPW7140-CMYK.ovprod.xml"), true));
        return product_;
    }

    // launchUI for the printer with the steps run inside its dialog.
    bool launch(Product& p, std::vector<DialogStep> steps, const std::u16string& printerName = printer) {
        QtDialogDriver driver(qtScreen().dialogs(), std::move(steps));
        // No owner window is passed; PicturesAndPlacement checks that the dialog is then centred
        // over the desktop.
        InkMonParams params{printerName.c_str(), nullptr, &p};
        bool result = InkMonUI().launchUI(&params);
        // Clears the script so that steps which never ran cannot fire on the dialog of a later
        // launch in the same test.
        qtScreen().dialogs().whenNextShown(nullptr);  // a dialog that never showed leaves no script behind
        // The count of steps run tells the tests whether the dialog showed at all: 0 means it
        // never did.
        stepsRun = driver.stepsRun();
        return result;
    }

    InkMachine machine;
    fs::path definitionFile = machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml";
    std::string sampleDefinition;
    CapturedConsole console;
    StandInTftpClient tftp;
    Product product_;
    std::size_t stepsRun = 0;
};

// The texts of controls, read in one step.
std::vector<std::u16string> texts(DialogWindow& w, std::initializer_list<int> controls) {
    // Texts come back in the order of the ids given, so each expectation lists labels in that same
    // order.
    std::vector<std::u16string> t;
    for (int c : controls) t.push_back(w.text(c));
    return t;
}

std::vector<int> positions(DialogWindow& w, std::initializer_list<int> controls) {
    // Positions of the bars, which the tests compare with the level percentages.
    std::vector<int> p;
    for (int c : controls) p.push_back(w.position(c));
    return p;
}

using Texts = std::vector<std::u16string>;
using Positions = std::vector<int>;

TEST_F(InkMonUITest, TwoSlotsPerInkAfterTheFirstRefresh) {
    Texts labels, fixed;
    Positions bars;
    int transfersBeforeShown = 0;
    bool result = launch(product("MutohTFTP"), {[&](DialogProbe& p) {
                                                    // Taken when the first step runs, to show that
                                                    // exactly one fetch happens before the dialog
                                                    // appears.
                                                    transfersBeforeShown = tftp.transfers;
                                                    DialogWindow& w = p.window();
                                                    labels = texts(w, {1005, 1003, 1001, 1009, 1007, 1013});
                                                    fixed = texts(w, {1323, 1011, IDCANCEL});
                                                    // Two bars per ink in slot order, then 1008 for
                                                    // waste: black 80 and 60, cyan 50 and 40, magenta 30
                                                    // and 20, yellow 10 and 0, waste 70.
                                                    bars = positions(w, {1006, 1024, 1010, 1012, 1002, 1014, 1004, 1022, 1008});
                                                },
                                                [](DialogProbe& p) { p.pressEscape(); }});
    EXPECT_FALSE(result);  // Esc is the cancel command
    EXPECT_EQ(stepsRun, 2u);
    EXPECT_EQ(transfersBeforeShown, 1);
    // An ink's two slots share one label, two spaces apart; the waste label shows the collector,
    // 100 - 30 = 70.
    EXPECT_EQ(labels, Texts({u"Black:\n80%  60%", u"Cyan:\n50%  40%", u"Magenta:\n30%  20%", u"Yellow:\n10%  0%",
                             u"Waste ink:\n70%", u"Ready"}));
    EXPECT_EQ(fixed, Texts({u"Buy ink online", u"Refresh", u"Cancel"}));
    EXPECT_EQ(bars, Positions({80, 60, 50, 40, 30, 20, 10, 0, 70}));
}

TEST_F(InkMonUITest, EightInksOneSlotEach) {
    StatusFile file = eightSlots();
    // Levels of 11 * (i + 1) give 11 to 88, a different value per slot, so a mix-up of slot and
    // ink would show.
    for (int i = 0; i < 8; ++i) file.put16(146 + 4 * i, static_cast<std::uint16_t>(11 * (i + 1)));
    // A 1 at offset 36 marks the printer as printing, which gives the status label "Printing".
    tftp.served = file.put32(36, 1).bytes();  // printing
    Texts labels;
    Positions bars;
    launch(product("MutohProPhoto"), {[&](DialogProbe& p) {
                                          labels = texts(p.window(), {1018, 1015, 1016, 1017, 1019, 1020, 1021, 1023, 1007, 1013});
                                          bars = positions(p.window(), {1006, 1010, 1002, 1004, 1025, 1026, 1027, 1028, 1008});
                                      }});
    EXPECT_EQ(labels, Texts({u"K:\n11%", u"C:\n22%", u"M:\n33%", u"Y:\n44%", u"LK:\n55%", u"LLK:\n66%", u"LC:\n77%",
                             u"LM:\n88%", u"Waste ink:\n70%", u"Printing"}));
    EXPECT_EQ(bars, Positions({11, 22, 33, 44, 55, 66, 77, 88, 70}));
}

TEST_F(InkMonUITest, RefreshShowsNewLevelsAndALevelOfMinusOne) {
    Texts before, after;
    Positions bar;
    bool result = launch(product("MutohTFTP"), {[&](DialogProbe& p) {
                                                    before = texts(p.window(), {1005});
                                                    // 0xFFFF and 101 both lie outside 0 to 100 and go
                                                    // into Black's two slots; the refresh must show both
                                                    // as -1.
                                                    tftp.served = eightSlots().put16(146, 0xFFFF).put16(150, 101).bytes();
                                                    // The refresh fetches again from inside the dialog,
                                                    // the second of the two transfers checked below.
                                                    p.click(ink_monitor::refreshButton);
                                                },
                                                [&](DialogProbe& p) {
                                                    after = texts(p.window(), {1005});
                                                    bar = positions(p.window(), {1006, 1024});
                                                    p.click(IDCANCEL);
                                                }});
    EXPECT_FALSE(result);
    EXPECT_EQ(tftp.transfers, 2);
    EXPECT_EQ(before, Texts({u"Black:\n80%  60%"}));
    // 101 is no percentage: it is unknown (-1), as an empty slot, not a full bar.
    EXPECT_EQ(after, Texts({u"Black:\n-1%  -1%"}));
    EXPECT_EQ(bar, Positions({0, 0}));
}

TEST_F(InkMonUITest, AFailedRefreshEndsTheDialogAfterTheErrorMessage) {
    const std::u16string error =
        u"The printer status could not be read. Make sure the printer is switched on and connected, then try again.";
    RecordingMessageBoxes boxes;
    // The first refresh fails: the dialog is never shown.
    tftp.served.reset();
    EXPECT_TRUE(launch(product("MutohTFTP"), {[](DialogProbe& p) { p.pressEscape(); }}));
    EXPECT_EQ(stepsRun, 0u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, error);
    EXPECT_EQ(boxes.shown[0].caption, u"Error");  // the platform's own title
    EXPECT_EQ(boxes.shown[0].flags, MB_OK);
    EXPECT_NE(boxes.shown[0].owner, nullptr);  // the dialog

    // A later refresh fails: the dialog ends as well.
    tftp.served = eightSlots().bytes();
    // product_ is reused as loaded; the served file is reset inside the first step, so only the
    // refresh fails.
    EXPECT_TRUE(launch(product_, {[&](DialogProbe& p) {
                                      tftp.served.reset();
                                      p.click(ink_monitor::refreshButton);
                                  },
                                  [](DialogProbe& p) { p.pressEscape(); }}));
    // The Escape step never runs because the failed refresh ends the dialog after its message.
    EXPECT_EQ(stepsRun, 1u);
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(InkMonUITest, TheTypeIsMatchedExactly) {
    // Only exact, case-sensitive types run a monitor. A different case, a trailing space, an empty
    // type and "Aficio" each show no dialog, return true and fetch nothing.
    for (const char* type : {"mutohtftp", "MutohTFTP ", "", "Aficio"}) {
        EXPECT_TRUE(launch(product(type), {[](DialogProbe& p) { p.pressEscape(); }})) << type;
        EXPECT_EQ(stepsRun, 0u) << type;
    }
    EXPECT_EQ(tftp.transfers, 0);
    // With no product at all, launchUI also returns true and shows no dialog.
    InkMonParams noProduct{printer.c_str(), nullptr, nullptr};
    EXPECT_TRUE(InkMonUI().launchUI(&noProduct));
}

TEST_F(InkMonUITest, TheStatusLibraryIsAskedTwiceBeforeTheDialogShows) {
    // Five supplies at 20, 35, 60, 70 and 15; the dialog shows supply 5 as waste, at 100 - 15 =
    // 85.
    writeText(toUtf8(standin::descriptionPath(statusLibraryPrinter)),
              standin::formatDescription({{"model", "Aficio MP W7140"}, {"online", "1"},
                                          {"supplies", "1 2 3 4 5"}, {"quantities", "20 35 60 70 15"}}));
    machine.addPrinter(statusLibraryPrinter, u"USB001");
    std::size_t asked = 0;
    Texts labels;
    Positions bars;
    bool result = launch(statusLibraryProduct(),
                         {[&](DialogProbe& p) {
                              // Each refresh prints the model line once, so counting it counts the
                              // refreshes made before the first step runs.
                              for (auto at = console.out.find("printer model name = "); at != std::string::npos;
                                   at = console.out.find("printer model name = ", at + 1))
                                  ++asked;
                              // -1 names no control and reads back empty.
                              labels = texts(p.window(), {1003, 1001, 1009, 1005, 1007, -1});
                              bars = positions(p.window(), {1010, 1002, 1004, 1006, 1008});
                              p.click(1);  // no control carries it: as the close button, with 1
                          }},
                         statusLibraryPrinter);
    // Closing with command 1 makes launchUI return true, where Escape and Cancel gave false above.
    EXPECT_TRUE(result);
    EXPECT_EQ(asked, 2u);
    EXPECT_EQ(labels, Texts({u"Cyan:\n20%", u"Magenta:\n35%", u"Yellow:\n60%", u"Black:\n70%", u"Waste ink:\n85%", u""}));
    EXPECT_EQ(bars, Positions({20, 35, 60, 70, 85}));
}

TEST_F(InkMonUITest, AStatusLibraryThatCannotReadThePrinterEndsTheDialogAfterTheErrorMessage) {
    // No description: the library knows no such printer, and no levels are shown as if read.
    machine.addPrinter(statusLibraryPrinter, u"USB001");
    RecordingMessageBoxes boxes;
    EXPECT_TRUE(launch(statusLibraryProduct(), {[](DialogProbe& p) { p.pressEscape(); }}, statusLibraryPrinter));
    EXPECT_EQ(stepsRun, 0u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              u"The printer status could not be read. Make sure the printer is switched on and connected, then try again.");
}

TEST_F(InkMonUITest, TheInkShopOpensTheProductsAddressAndTheDialogStaysOpen) {
    // Records shell requests instead of carrying them out.
    RecordingShell shell;
    bool open = false;
    launch(product("MutohTFTP"), {[](DialogProbe& p) { p.click(ink_monitor::inkShopButton); },
                                  [&](DialogProbe& p) {
                                      // The label still showing the levels proves that the dialog
                                      // stayed open after the shop request.
                                      open = p.window().text(1005) == u"Black:\n80%  60%";
                                      p.pressEscape();
                                  }});
    EXPECT_EQ(stepsRun, 2u);
    EXPECT_TRUE(open);
    ASSERT_EQ(shell.requests.size(), 1u);
    const RecordingShell::Request& r = shell.requests[0];
    EXPECT_EQ(r.operation, u"open");
    EXPECT_EQ(r.file, u"https://shop.orvane.example/inks/vj-1618");
    EXPECT_EQ(r.parameters, u"");
    EXPECT_EQ(r.directory, u"");
    EXPECT_EQ(r.showCommand, SW_SHOWNORMAL);
}

// The colour of a pixel as a value 0x00BBGGRR.
std::uint32_t colourAt(const QImage& image, int x, int y) {
    // Red goes into the low byte and blue into bits 16 to 23, so cyan (0, 255, 255) reads as
    // 0xFFFF00.
    QColor c = image.pixelColor(x, y);
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

TEST_F(InkMonUITest, EachBarShowsItsColourUpToItsLevel) {
    StatusFile file = eightSlots();
    // Every slot at 50 and a waste value of 50, so each bar, the collector's included, is filled
    // to its middle.
    for (int i = 0; i < 8; ++i) file.put16(146 + 4 * i, 50);
    tftp.served = file.put32(188, 50).bytes();
    struct Bar {
        int id;
        std::uint32_t colour;
    };
    // Colours are in colourAt's 0x00BBGGRR form: 0xFFFF00 is cyan, 0xFF00FF is magenta and
    // 0x00FFFF is yellow.
    const Bar bars[] = {{1006, 0x000000}, {1010, 0xFFFF00}, {1002, 0xFF00FF}, {1004, 0x00FFFF}, {1025, 0x3C3C3C},
                        {1026, 0x6E6E6E}, {1027, 0xFFFF64}, {1028, 0xFF64FF}, {1008, 0x133960}};
    QImage image;
    std::vector<DialogRect> rects;
    launch(product("MutohProPhoto"), {[&](DialogProbe& p) {
                                          image = p.grab();
                                          for (const Bar& bar : bars) rects.push_back(p.controlRect(bar.id));
                                      }});
    ASSERT_FALSE(image.isNull());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const DialogRect& r = rects[i];
        // Sampling at the horizontal middle keeps clear of the bar's edges.
        int x = r.x + r.width / 2;
        // A quarter of the way up: inside the level; three quarters up: above it.
        EXPECT_EQ(colourAt(image, x, r.y + r.height * 3 / 4), bars[i].colour) << "bar " << bars[i].id;
        EXPECT_NE(colourAt(image, x, r.y + r.height / 4), bars[i].colour) << "bar " << bars[i].id;
    }
}

TEST_F(InkMonUITest, PicturesAndPlacement) {
    QImage image;
    DialogRect brand, window, desktop;
    launch(product("MutohTFTP"), {[&](DialogProbe& p) {
                                      image = p.grab();
                                      brand = p.controlRect(ink_monitor::brandPicture);
                                      window = p.window().windowRect();
                                      desktop = p.window().desktopRect();
                                  }});
    // The product's brand.bmp at its own size: 200 x 60, cyan stripes on its left.
    EXPECT_EQ(brand.width, 200);
    EXPECT_EQ(brand.height, 60);
    EXPECT_EQ(colourAt(image, brand.x + 5, brand.y + 30), 0xEFAE00u);
    // Without an owner, centred over the desktop.
    EXPECT_EQ(window.x, desktop.x + (desktop.width - window.width) / 2);
    EXPECT_EQ(window.y, desktop.y + (desktop.height - window.height) / 2);

    // A brand picture that is no bitmap: the picture area stays empty.
    writeText(machine.root() / "ProgramData/Orvane/QMX4/Products/VJ1618-CMYK/graphics/brand.bmp", "not a bitmap");
    launch(product_, {[&](DialogProbe& p) {
                          image = p.grab();
                          brand = p.controlRect(ink_monitor::brandPicture);
                      }});
    // The pixel at (2, 2) is taken as the dialog background, and every seventh pixel of the brand
    // area must match it.
    QColor background = image.pixelColor(2, 2);
    for (int y = brand.y; y < brand.y + brand.height; y += 7)
        for (int x = brand.x; x < brand.x + brand.width; x += 7) ASSERT_EQ(image.pixelColor(x, y), background) << x << "," << y;
}

TEST_F(InkMonUITest, ALongInkNameIsCutSoTheLevelsStillShow) {
    // The English name table of the installed driver; its Black entry is replaced below with a
    // 54-character name.
    fs::path table = machine.root() / "Windows/System32/spool/drivers/w32x86/3/en.ovlang.xml";
    std::string text = readText(table);
    const std::string longName = "Schwarz (Pigmenttinte für Außenanwendungen, lichtecht)";  // 54 characters
    // 20 is the length of "<black>Black</black>".
    text.replace(text.find("<black>Black</black>"), 20, "<black>" + longName + "</black>");
    writeText(table, text);
    Texts labels;
    launch(product("MutohTFTP"), {[&](DialogProbe& p) { labels = texts(p.window(), {1005, 1003}); }});
    ASSERT_EQ(labels.size(), 2u);
    // 49 is 38 characters of the name, plus the ellipsis, plus the 10 of ":\n80%  60%", so the
    // name is cut and both levels still show.
    EXPECT_EQ(labels[0].size(), 49u);
    EXPECT_EQ(labels[0], fromUtf8(longName).substr(0, 38) + u"\u2026:\n80%  60%");
    EXPECT_EQ(labels[1], u"Cyan:\n50%  40%");
}

}  // namespace

// An IPP printer's answer of the test's making, counting the requests.
class FixedPrinterStatus : public PrinterStatus {
public:
    FixedPrinterStatus() : scope_(*this) {}
    // Each call records the name asked for and hands back the fixed answer and result.
    IppQueryResult getPrinterAttributes(const std::string& printerName, IppPrinterAttributes& out) override {
        asked.push_back(printerName);
        out = answer;
        return result;
    }

    IppPrinterAttributes answer;
    // Left as constructed in the first IPP test, where the dialog shows; the second test sets it
    // to timedOut.
    IppQueryResult result;
    std::vector<std::string> asked;

private:
    ScopedAdapter<PrinterStatus> scope_;
};

TEST_F(InkMonUITest, AnIppPrinterShowsTheInksItReportsInItsColoursWithTheCommonReasonsTranslated) {
    FixedPrinterStatus status;
    // Six markers: -3 shows as "some left" and -1 as "unknown"; the waste-ink entry goes to the
    // waste label instead of an ink slot.
    status.answer.markerLevels = {62, -3, 8, -1, 20, 35};
    status.answer.markerNames = {"Cyan", "Magenta", "Yellow", "Photo Black", "Waste", "Orange"};
    status.answer.markerColours = {"#00FFFF", "#FF00FF", "#FFFF00", "#000000", "none", "#FF8000"};
    status.answer.markerTypes = {"ink", "ink", "ink", "ink", "waste-ink", "ink"};
    status.answer.state = ippPrinterStopped;
    // Two reasons have translations, "spool-area-full" shows as it is, and the state message
    // follows in parentheses.
    status.answer.stateReasons = {"media-empty-error", "marker-supply-low-warning", "spool-area-full"};
    status.answer.stateMessage = "Load paper";
    Texts labels;
    std::vector<bool> shown;
    QImage image;
    std::vector<DialogRect> rects;
    launch(product("IPP"), {[&](DialogProbe& p) {
                                DialogWindow& w = p.window();
                                // 1050 to 1054 take the five inks in order with the waste entry
                                // skipped, so Orange moves up to the fifth label.
                                labels = texts(w, {1050, 1051, 1052, 1053, 1054, 1007, 1013});
                                // One flag per ink bar from 1030 on; only the first five are
                                // shown.
                                for (int i = 0; i < ink_monitor::maxPrinterInks; ++i) shown.push_back(w.isShown(1030 + i));
                                image = p.grab();
                                // Bars 1030, 1031 and 1034 hold cyan, magenta and orange; orange
                                // is fifth once waste has been taken out.
                                for (int bar : {1030, 1031, 1034}) rects.push_back(p.controlRect(bar));
                            }});
    // The port is a plain host and the printer no queue: the printer's name is what is asked for.
    EXPECT_EQ(status.asked, std::vector<std::string>{toUtf8(printer)});
    EXPECT_EQ(labels, Texts({u"Cyan:\n62%", u"Magenta:\nsome left", u"Yellow:\n8%", u"Photo Black:\nunknown",
                             u"Orange:\n35%", u"Waste ink:\n20%",
                             u"Stopped \u2013 Out of paper \u2013 Ink low \u2013 spool-area-full (Load paper)"}));
    EXPECT_EQ(shown, std::vector<bool>({true, true, true, true, true, false, false, false, false, false, false, false}));
    ASSERT_EQ(rects.size(), 3u);
    // Cyan and orange in their own colours up to their levels; "some remaining" leaves the bar empty.
    EXPECT_EQ(colourAt(image, rects[0].x + rects[0].width / 2, rects[0].y + rects[0].height * 3 / 4), 0xFFFF00u);
    EXPECT_NE(colourAt(image, rects[1].x + rects[1].width / 2, rects[1].y + rects[1].height * 3 / 4), 0xFF00FFu);
    // "#FF8000" reads as 0x0080FF; at a level of 35 the sample is taken seven eighths down, inside
    // the fill.
    EXPECT_EQ(colourAt(image, rects[2].x + rects[2].width / 2, rects[2].y + rects[2].height * 7 / 8), 0x0080FFu);
}

TEST_F(InkMonUITest, AnIppPrinterThatDoesNotAnswerEndsTheDialogAfterTheErrorMessage) {
    FixedPrinterStatus status;
    // A query that times out counts as a failed read, so the message shows and the dialog never
    // does.
    status.result.outcome = IppQuery::timedOut;
    RecordingMessageBoxes boxes;
    EXPECT_TRUE(launch(product("IPP"), {[](DialogProbe& p) { p.pressEscape(); }}));
    EXPECT_EQ(stepsRun, 0u);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(InkMonUITest, InkNamesForQmx4InkAreTheDialogsLabels) {
    // Each name is reduced to its slot index and text for comparison.
    auto names = [](const std::u16string& type) {
        std::vector<std::pair<int, std::u16string>> n;
        for (const InkMonUI::InkName& ink : InkMonUI::inkNames(type)) n.emplace_back(ink.index, ink.name);
        return n;
    };
    using Names = std::vector<std::pair<int, std::u16string>>;
    // Two slots per ink give indices 1 to 8, with the slot number after the ink name.
    EXPECT_EQ(names(u"MutohTFTP"), (Names{{1, u"Black 1"}, {2, u"Black 2"}, {3, u"Cyan 1"}, {4, u"Cyan 2"},
                                          {5, u"Magenta 1"}, {6, u"Magenta 2"}, {7, u"Yellow 1"}, {8, u"Yellow 2"}}));
    EXPECT_EQ(names(u"MutohProPhoto"),
              (Names{{1, u"K"}, {2, u"C"}, {3, u"M"}, {4, u"Y"}, {5, u"LK"}, {6, u"LLK"}, {7, u"LC"}, {8, u"LM"}}));
    EXPECT_TRUE(names(u"IPP").empty());  // the printer names its inks itself
    // Type matching here is case-sensitive, as in launchUI.
    EXPECT_TRUE(names(u"mutohtftp").empty());
}
