// The colour-match wizard driven offscreen through the Qt dialogs, page by page, with a script of a
// user's steps for each page shown.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "HueMatchApp.h"
#include "WizardTemplates.h"
#include "language/Language.h"
#include "platform/embedded/EmbeddedSpoolerAdmin.h"
#include "platform/qt/QtDialogDriver.h"
#include "platform/testing/RecordingMessageBoxes.h"
#include "preset/Preset.h"
#include "product/Product.h"
#include "support/TempMachine.h"
#include "support/qt/QtTestScreen.h"

using namespace qmx;
using namespace qmx::test;
using namespace wizard;

namespace {

using Script = std::vector<DialogStep>;

// The swatch's starting input, set on params in the fixture and expected back when a test leaves
// the input alone.
const std::uint32_t orange = rgb(214, 96, 42);

std::u16string toUtf16(int value) { return fromUtf8(std::to_string(value)); }

// Each builder captures its arguments by value, because the step runs later, when the driver shows
// the page, after this call has returned.
DialogStep click(int control) {
    return [control](DialogProbe& d) { d.click(control); };
}
DialogStep type(int control, std::u16string text) {
    return [control, text](DialogProbe& d) { d.type(control, text); };
}
DialogStep typeColour(int red, int green, int blue) {
    return [=](DialogProbe& d) {
        d.type(redValue, toUtf16(red));
        d.type(greenValue, toUtf16(green));
        d.type(blueValue, toUtf16(blue));
    };
}
DialogStep look(std::function<void(DialogWindow&)> check) {
    return [check](DialogProbe& d) { check(d.window()); };
}

// Reads three fields as text, the input fields unless others are named. The overload below turns a
// colour into the same decimal strings, so both compare directly.
std::vector<std::u16string> channels(DialogWindow& d, int red = redValue, int green = greenValue, int blue = blueValue) {
    return {d.text(red), d.text(green), d.text(blue)};
}
std::vector<std::u16string> channels(std::uint32_t colour) {
    return {toUtf16(redOf(colour)), toUtf16(greenOf(colour)), toUtf16(blueOf(colour))};
}

// How many pixels of a control, in a picture of its dialog, have exactly the colour.
int pixelsOf(DialogProbe& d, int control, std::uint32_t colour) {
    QImage image = d.grab();
    DialogRect r = d.controlRect(control);
    QColor wanted(redOf(colour), greenOf(colour), blueOf(colour));
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) count += image.pixelColor(x, y) == wanted;
    return count;
}

class WizardTest : public testing::Test {
protected:
    // Adds a printer named Studio 1 through the embedded spooler admin before opening it, and
    // loads the sample product, its default preset and the English texts. params then points at
    // these. The fixture owns them all, so they outlive every wizard run.
    WizardTest() {
        qtScreen();
        machine.installDriverFiles();
        machine.installProducts();
        machine.installPresets();
        EXPECT_EQ(EmbeddedSpoolerAdmin().addPrinter(u"Studio 1", u"Mutoh VJ-1618 QMX4", u"USB001"), SpoolerChange::done);
        product.loadDocument(machine.path("ProgramData/Orvane/QMX4/Products/VJ1618-CMYK.ovprod.xml"), false);
        preset = Preset::loadAnyFromFile(machine.path("ProgramData/Orvane/QMX4/Presets/VJ1618-CMYK/default.ovpreset.xml"));
        language = std::make_unique<Language>(&product);
        language->setLanguage(u"en");
        printer = SpoolerPort::current().openPrinter(u"Studio 1");

        params.input = orange;
        setSwatchName(params, u"Orange");
        params.offerSuggestion = true;
        params.language = language.get();
        params.preset = preset.get();
        params.product = &product;
        params.printer = printer.get();
    }

    // Runs the wizard, one script for each page shown in turn.
    bool wizard(std::vector<Script> pages) {
        // The driver must exist before Wizard runs, because each page shown takes the next script
        // in turn. What the driver reports as left open is kept for the tests.
        QtDialogDriver driver(qtScreen().dialogs(), std::move(pages));
        bool finished = CHueMatchApp().Wizard(&params);
        leftOpen = driver.leftOpen();
        return finished;
    }

    // The suggestion for a colour under the fixture's product and preset, which the chart page is
    // expected to show.
    std::uint32_t suggestion(std::uint32_t colour) { return CHueMatchApp::getSuggestedOutput(colour, &product, preset.get()); }

    TempMachine machine;
    RecordingMessageBoxes boxes;  // what the print set-up says
    Product product;
    std::unique_ptr<Preset> preset;
    std::unique_ptr<Language> language;
    std::unique_ptr<PrinterHandle> printer;
    WizardParams params;
    bool leftOpen = false;
};

TEST_F(WizardTest, ANewSwatchFromStartToEnd) {
    // The second page suggests from the input typed on the first page: red is 250 there, not
    // orange's 214.
    const std::uint32_t suggestedStart = suggestion(rgb(250, 96, 42));
    bool finished = wizard({
        {look([](DialogWindow& d) {
             // Page one: Next stays closed until a field changes.
             EXPECT_FALSE(d.isEnabled(IDOK));
             EXPECT_EQ(channels(d), channels(orange));
             EXPECT_EQ(d.text(nameControl), u"Orange");
             EXPECT_EQ(d.text(nameCaption), u"Name:");
         }),
         type(redValue, u"250"), look([](DialogWindow& d) { EXPECT_TRUE(d.isEnabled(IDOK)); }), type(nameControl, u"Sunset"),
         click(IDOK)},
        {look([&](DialogWindow& d) {
             // Page two: the suggestion is ticked and filled in, with the medium step. The first
             // click(IDOK) meets a closed Next and does nothing; only printChart opens it.
             EXPECT_TRUE(d.isShown(suggested) && d.isChecked(suggested));
             EXPECT_TRUE(d.isChecked(mediumStep));
             EXPECT_FALSE(d.isEnabled(IDOK));
             EXPECT_EQ(channels(d), channels(suggestedStart));
             EXPECT_EQ(d.text(pageText).rfind(u"The starting color is suggested", 0), 0u);
         }),
         click(IDOK), click(printChart), look([](DialogWindow& d) { EXPECT_TRUE(d.isEnabled(IDOK)); }), click(IDOK)},
        {click(IDOK)},
        {look([](DialogWindow& d) {
             // Page four starts empty. Typing 300 for blue leaves 255, and Next waits until an
             // answer is chosen and every field holds a value.
             EXPECT_EQ(channels(d), (std::vector<std::u16string>{u"", u"", u""}));
             EXPECT_FALSE(d.isEnabled(IDOK));
         }),
         typeColour(240, 90, 300),
         look([](DialogWindow& d) {
             EXPECT_EQ(d.text(blueValue), u"255");
             EXPECT_FALSE(d.isEnabled(IDOK));  // neither answer chosen yet
         }),
         click(keepOutput), look([](DialogWindow& d) { EXPECT_TRUE(d.isEnabled(IDOK)); }), type(greenValue, u""),
         look([](DialogWindow& d) { EXPECT_FALSE(d.isEnabled(IDOK)); }), type(greenValue, u"90"), click(IDOK)},
        {look([](DialogWindow& d) {
             // The last page shows the name and both colours before they are stored.
             EXPECT_EQ(d.text(nameControl), u"Sunset");
             EXPECT_EQ(channels(d), channels(rgb(250, 96, 42)));
             EXPECT_EQ(channels(d, outputRed, outputGreen, outputBlue), channels(rgb(240, 90, 255)));
         }),
         click(IDOK)},
    });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(params.input, rgb(250, 96, 42));
    EXPECT_EQ(params.output, rgb(240, 90, 255));
    EXPECT_EQ(swatchName(params), u"Sunset");
    // After a printed chart, the output no longer counts as known, and no suggestion is offered
    // again.
    EXPECT_FALSE(params.outputKnown);
    EXPECT_FALSE(params.offerSuggestion);
}

TEST_F(WizardTest, EditingASwatchKeepsItsOutput) {
    // A swatch with a known output: Next opens at once, and the later pages show that output.
    params.outputKnown = true;
    params.output = rgb(1, 2, 3);
    bool finished = wizard({
        {look([](DialogWindow& d) { EXPECT_TRUE(d.isEnabled(IDOK)); }), click(IDOK)},
        {look([](DialogWindow& d) {
             EXPECT_TRUE(d.isEnabled(IDOK));
             EXPECT_TRUE(d.isShown(suggested));
             // The suggestion is offered but not ticked, so the known output stays in the fields.
             EXPECT_FALSE(d.isChecked(suggested));
             EXPECT_EQ(channels(d), channels(rgb(1, 2, 3)));
         }),
         click(IDOK)},
        {click(IDOK)},
        {look([](DialogWindow& d) {
             EXPECT_EQ(channels(d), channels(rgb(1, 2, 3)));
             // Page four ticks keeping the output in advance, and that alone opens Next.
             EXPECT_TRUE(d.isChecked(keepOutput));
             EXPECT_FALSE(d.isChecked(repeatChart));
             EXPECT_TRUE(d.isEnabled(IDOK));
         }),
         click(IDOK)},
        {click(IDOK)},
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(params.input, orange);
    EXPECT_EQ(params.output, rgb(1, 2, 3));
}

TEST_F(WizardTest, InputValuesFollowTheirRulesAndSpinners) {
    bool finished = wizard({{
        type(redValue, u"300"),
        look([](DialogWindow& d) {
            // 300 is held to 255, and the spinner follows.
            EXPECT_EQ(d.text(redValue), u"255");
            EXPECT_EQ(d.position(redSpinner), 255);
        }),
        type(greenValue, u""),
        look([](DialogWindow& d) {
            // An emptied field reads as 0.
            EXPECT_EQ(d.text(greenValue), u"0");
            EXPECT_EQ(d.position(greenSpinner), 0);
            EXPECT_EQ(d.position(redSpinner), 255);
        }),
        type(blueValue, u"x7"),  // refused: digits only
        look([](DialogWindow& d) { EXPECT_EQ(d.text(blueValue), u"42"); }),
        [](DialogProbe& d) { d.window().setText(blueValue, u"-7"); },  // no user can type it; the rules still hold
        look([](DialogWindow& d) {
            // -7, set directly on the control, is held to 0 just as typed text is.
            EXPECT_EQ(d.text(blueValue), u"0");
            EXPECT_EQ(d.position(blueSpinner), 0);
        }),
        [](DialogProbe& d) {
            // Starting from (255, 0, 0), blue goes from 0 to 1, green from 0 to 2, and red stays
            // at 255, which gives (255, 2, 1).
            d.step(blueSpinner, 1);
            d.step(greenSpinner, 1);
            d.step(greenSpinner, 1);
            d.step(redSpinner, 1);  // at the top already
        },
        look([](DialogWindow& d) { EXPECT_EQ(channels(d), channels(rgb(255, 2, 1))); }),
        // The patch shows the colour of the fields.
        [](DialogProbe& d) { EXPECT_GT(pixelsOf(d, colourPatch, rgb(255, 2, 1)), 1000); },
        click(IDOK),
    }, {click(IDCANCEL)}});
    EXPECT_FALSE(finished);
    // The input keeps its last field values although the wizard was cancelled.
    EXPECT_EQ(params.input, rgb(255, 2, 1));
    // The chart page was left with SUGGESTED ticked: even Cancel stores the suggestion.
    EXPECT_EQ(params.output, suggestion(rgb(255, 2, 1)));
}

TEST_F(WizardTest, ThePickedColourFillsTheFields) {
    bool finished = wizard({{click(pickButton), [](DialogProbe& d) {
                                 // The pick button opens the colour picker; its answer fills all
                                 // three fields and the spinners.
                                 EXPECT_TRUE(d.colourPickerOpen());
                                 d.answerColourPicker(rgb(10, 20, 30));
                             },
                             [](DialogProbe&) {}, look([](DialogWindow& d) {
                                 EXPECT_EQ(channels(d), channels(rgb(10, 20, 30)));
                                 EXPECT_EQ(d.position(greenSpinner), 20);
                                 EXPECT_TRUE(d.isEnabled(IDOK));
                             }),
                             click(pickButton), [](DialogProbe& d) { d.cancelColourPicker(); }, [](DialogProbe&) {},
                             click(IDOK)},
                            {click(IDCANCEL)}});
    EXPECT_FALSE(finished);
    // Cancelling the second pick left the first pick's colour in place.
    EXPECT_EQ(params.input, rgb(10, 20, 30));
}

// The name's buffer holds 255 characters and its terminator.
TEST_F(WizardTest, ALongNameIsCutToTheBuffer) {
    std::u16string longName(300, u'n');
    // Typing into red opens Next. The chart page is then cancelled, yet the cut name has still
    // been stored.
    EXPECT_FALSE(wizard({{type(nameControl, longName), type(redValue, u"1"), click(IDOK)}, {click(IDCANCEL)}}));
    EXPECT_EQ(swatchName(params), longName.substr(0, 255));
}

// The preview is the chart around the starting colour: its centre tile has that colour.
TEST_F(WizardTest, ThePreviewFollowsTheStartingColour) {
    const std::uint32_t suggestedStart = suggestion(orange);
    // The suggestion must differ from orange, or the preview checks below could not tell the two
    // starting colours apart.
    ASSERT_NE(suggestedStart, orange);
    bool finished = wizard({
        {type(redValue, u"214"), click(IDOK)},
        {[&](DialogProbe& d) {
             EXPECT_GT(pixelsOf(d, preview, suggestedStart), 30);
             d.click(suggested);  // unticked: the chart starts at the output so far
             EXPECT_EQ(channels(d.window()), channels(orange));
             EXPECT_GT(pixelsOf(d, preview, orange), 30);
             // A larger step changes the tiles around the centre but not the centre itself, which
             // keeps the starting colour.
             d.click(largeStep);
             EXPECT_GT(pixelsOf(d, preview, orange), 30);
         },
         click(IDCANCEL)},
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(params.output, orange);  // SUGGESTED was not ticked when the page ended
}

TEST_F(WizardTest, AnotherChartStartsAtTheTypedValueWithoutSuggestion) {
    bool finished = wizard({
        {type(redValue, u"214"), click(IDOK)},
        {click(printChart), click(IDOK)},
        {click(IDOK)},
        {typeColour(10, 20, 30), click(repeatChart), click(keepOutput), click(repeatChart),
         look([](DialogWindow& d) {
             // repeatChart and keepOutput exclude each other: after repeat, keep, repeat, only
             // repeat is ticked.
             EXPECT_TRUE(d.isChecked(repeatChart));
             EXPECT_FALSE(d.isChecked(keepOutput));
         }),
         click(IDOK)},
        {[](DialogProbe& d) {
             // A repeated chart offers no suggestion and starts at the values typed on page four.
             EXPECT_FALSE(d.window().isShown(suggested));
             EXPECT_FALSE(d.window().isChecked(suggested));
             EXPECT_EQ(channels(d.window()), channels(rgb(10, 20, 30)));
             EXPECT_GT(pixelsOf(d, preview, rgb(10, 20, 30)), 30);
         },
         click(IDCANCEL)},
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(params.output, rgb(10, 20, 30));
    // Choosing another chart also stops any further suggestions.
    EXPECT_FALSE(params.offerSuggestion);
}

TEST_F(WizardTest, TheBackCodeOnTheChartPageReturnsToTheInput) {
    int inputPagesShown = 0;
    // Counts showings of the input page by its caption; a look step adds 1 only when the caption
    // reads Name:.
    auto onInputPage = look([&](DialogWindow& d) { inputPagesShown += d.text(nameCaption) == u"Name:"; });
    bool finished = wizard({
        {onInputPage, type(redValue, u"214"), click(IDOK)},
        {[](DialogProbe& d) { d.window().sendCommand(backCode); }},
        {onInputPage, look([](DialogWindow& d) { EXPECT_EQ(channels(d), channels(orange)); }), click(IDCANCEL)},
    });
    EXPECT_FALSE(finished);
    // One showing comes before the back code and one after it.
    EXPECT_EQ(inputPagesShown, 2);
}

// Printing failed (no printer to print on): the page goes on as after a printed chart.
TEST_F(WizardTest, AFailedPrintStillClearsTheKnownOutput) {
    params.outputKnown = true;
    params.output = rgb(1, 2, 3);
    // With no printer handle, printChart cannot print, yet Next opens all the same.
    params.printer = nullptr;
    bool finished = wizard({
        {click(IDOK)},
        {click(printChart), look([](DialogWindow& d) { EXPECT_TRUE(d.isEnabled(IDOK)); }), click(IDOK)},
        {click(IDOK)},
        {look([](DialogWindow& d) {
             EXPECT_EQ(d.text(redValue), u"");  // nothing known to pre-fill
             EXPECT_FALSE(d.isChecked(keepOutput));
             EXPECT_FALSE(d.isEnabled(IDOK));
         }),
         click(IDCANCEL)},
    });
    EXPECT_FALSE(finished);
    // The known output is dropped, just as after a successful print.
    EXPECT_FALSE(params.outputKnown);
}

TEST_F(WizardTest, CancelOnAnyPageEndsTheWizard) {
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        // A known output keeps Next open on every page, so the OK scripts walk straight through.
        params.outputKnown = true;  // Next is open on every page
        std::vector<Script> pages(static_cast<std::size_t>(page), Script{click(IDOK)});
        // Odd pages end with Cancel and even pages with Escape. For page 3 the scripts are OK, OK,
        // Cancel; for page 2 they are OK, then Escape.
        pages.back() = {page % 2 ? click(IDCANCEL) : [](DialogProbe& d) { d.pressEscape(); }};
        EXPECT_FALSE(wizard(pages));
        EXPECT_FALSE(leftOpen);
    }
}

// A page that cannot be shown is no user's answer: the wizard stops there.
TEST_F(WizardTest, AScriptThatLeavesAPageOpenStopsTheWizard) {
    params.outputKnown = true;
    // With one empty script, the first page gets no step that closes it, so Wizard returns false
    // and the driver reports a page left open.
    EXPECT_FALSE(wizard(std::vector<Script>{Script{}}));
    EXPECT_TRUE(leftOpen);
}

}  // namespace
