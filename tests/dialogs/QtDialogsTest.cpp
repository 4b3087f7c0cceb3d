// The Qt adapter of the dialog port, driven offscreen by scripts: controls are where their dialog
// units put them, a procedure gets its messages and acts on the controls, pictures come through the
// pictures port (devres's, as in the programs).
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <memory>
#include <string>
#include <vector>

#include "devres/DriverDialogs.h"
#include "platform/ports/DialogUnits.h"
#include "platform/ports/Pictures.h"
#include "platform/qt/QtDialogDriver.h"
#include "platform/testing/RecordingMessageBoxes.h"
#include "support/qt/QtTestScreen.h"
#include "support/TestValues.h"

using namespace qmx;

using qmx::test::at;

namespace {

// One control of every kind.
DialogTemplate everyKind() {
    // Every test here opens this template and addresses its controls by id in scripts and
    // procedures, so changing an id, kind or style here changes what those tests click, read and
    // expect.
    DialogTemplate d;
    // The pictures port is asked by this module name, which is why the recorded requests read
    // "JobFeeder4 bitmap ...".
    d.module = u"JobFeeder4";
    d.id = 900;
    // With classic 6 x 13 base units, 200 x 150 dialog units give a 300 x 244 pixel client area
    // (200 * 6 / 4 = 300, 150 * 13 / 8 = 243.75 rounded to 244).
    d.width = 200;
    d.height = 150;
    d.caption = u"EVERY KIND";
    // The font gives the base units that every control rectangle below is scaled by; the layout
    // test checks them only against ranges.
    d.fontName = u"Microsoft Sans Serif";
    d.fontPointSize = 8;
    d.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Control 24 starts disabled, so tests that click it enable it first. Control 2 is hidden, yet
    // Escape still arrives as its command. Control 22 names a picture that devres has and 23 one
    // it lacks.
    d.controls = {
        {10, ControlKind::leftText, {5, 5, 60, 10}, u"LEFT"},
        {11, ControlKind::centredText, {70, 5, 60, 10}, u"CENTRED"},
        {12, ControlKind::groupBox, {5, 18, 120, 40}, u"GROUP"},
        {13, ControlKind::checkBox, {10, 28, 50, 10}, u"CHECK"},
        {14, ControlKind::radioButton, {10, 40, 50, 10}, u"ONE", ControlStyle::autoRadio},
        {15, ControlKind::radioButton, {62, 40, 50, 10}, u"TWO", ControlStyle::autoRadio},
        {16, ControlKind::edit, {130, 18, 30, 12}, u"", ControlStyle::digitsOnly | ControlStyle::autoHScroll},
        {17, ControlKind::upDown, {160, 18, 11, 14}, u"", ControlStyle::arrowKeys},
        {18, ControlKind::progressBar, {180, 18, 12, 60}, u"", ControlStyle::vertical | ControlStyle::smooth},
        {19, ControlKind::dateTimePicker, {5, 62, 80, 14}, u"", ControlStyle::shortDate},
        {20, ControlKind::dateTimePicker, {90, 62, 80, 14}, u"", ControlStyle::timeFormat},
        {21, ControlKind::frame, {5, 80, 40, 30}, u""},
        {22, ControlKind::bitmap, {50, 80, 20, 20}, u"", 0, 54691},
        {23, ControlKind::bitmap, {100, 80, 20, 20}, u"", 0, 4242},  // no such picture
        {24, ControlKind::pushButton, {130, 80, 40, 14}, u"PUSH", ControlStyle::disabled},
        {1, ControlKind::pushButton, {5, 130, 50, 14}, u"OK", ControlStyle::defaultButton},
        {2, ControlKind::pushButton, {60, 130, 50, 14}, u"CANCEL", ControlStyle::hidden},
    };
    return d;
}

// A procedure that records what it is told and answers the way a test sets it up.
struct Recorder {
    // Filled in arrival order and compared as a whole, so an extra or reordered message fails the
    // test.
    std::vector<std::string> events;
    void* initParam = nullptr;
    bool endWhileOpening = false;
    bool boxOnOk = false;
    bool paintFrame = false;
};
// recordingProc is a plain function with no state of its own, so it reaches the current fixture's
// Recorder through this pointer, which QtDialogTest sets and clears.
Recorder* recorder = nullptr;

// Turns each message into a short string in events and ends the dialog where the Recorder's flags
// or the control ids call for it; it returns false for every message.
bool recordingProc(DialogWindow& dialog, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        recorder->initParam = m.param;
        recorder->events.push_back("init");
        // Ending during init is honoured: with an empty script runDialog still returns 77 and only
        // "init" is recorded.
        if (recorder->endWhileOpening) dialog.end(77);
        break;
    case DialogEvent::command:
        // Formatted as "command <control>/<notification>"; clicks give notification 0, and the
        // edit's text change in the procedure test arrives as 16/768.
        recorder->events.push_back("command " + std::to_string(m.control) + "/" + std::to_string(m.notification));
        if (m.control == 1) {
            // The box opens before end(1), so the dialog is still up while the box shows; the
            // message box test answers it from its next script step, after which end(1) runs.
            if (recorder->boxOnOk) messageBox(dialog.handle(), u"Saved.", u"QMX4 Scheduler", MB_OK | MB_ICONINFORMATION);
            dialog.end(1);
        }
        // Escape reaches the procedure as a command from IDCANCEL; without this end the dialog
        // would stay open until the script ran out.
        if (m.control == IDCANCEL) dialog.end(IDCANCEL);
        break;
    case DialogEvent::dateTimeChange: recorder->events.push_back("date " + std::to_string(m.control)); break;
    case DialogEvent::scroll: recorder->events.push_back("scroll " + std::to_string(m.control)); break;
    case DialogEvent::paint:
        // Fills the frame's whole canvas with 0x0000FF, which the frame test reads back as pure
        // red.
        if (m.control == 21 && recorder->paintFrame) m.canvas->fillRect({0, 0, m.canvas->width(), m.canvas->height()}, 0x0000FF);
        break;
    }
    return false;
}

class QtDialogTest : public testing::Test {
protected:
    // Points the global at this fixture's record; the destructor clears it so procedures in later
    // tests cannot reach a destroyed fixture.
    QtDialogTest() { recorder = &record; }
    ~QtDialogTest() override { recorder = nullptr; }

    // The driver is built before runDialog and stays alive on the stack for the whole modal run;
    // leftOpen is copied out before the driver is destroyed.
    std::intptr_t run(const DialogTemplate& d, std::vector<DialogStep> steps, void* param = nullptr) {
        QtDialogDriver driver(qtScreen().dialogs(), std::move(steps));
        std::intptr_t result = runDialog(d, nullptr, recordingProc, param);
        // True when the script ran out with the dialog still open; runDialog then returns -1, as
        // AScriptThatLeavesTheDialogOpenClosesIt shows.
        leftOpen = driver.leftOpen();
        return result;
    }

    Recorder record;
    bool leftOpen = false;
};

}  // namespace

TEST_F(QtDialogTest, ControlsSitWhereTheirDialogUnitsPutThem) {
    DialogTemplate d = everyKind();
    std::vector<std::pair<int, DialogRect>> seen;
    DialogBaseUnits base;
    QSize client;
    run(d, {[&](DialogProbe& p) {
                base = p.baseUnits();
                client = p.grab().size();
                // Probes one control of several kinds, including a disabled button and a vertical
                // bar, before Escape ends the dialog.
                for (int id : {10, 12, 13, 16, 18, 19, 24, 1}) seen.emplace_back(id, p.controlRect(id));
            },
            [](DialogProbe& p) { p.pressEscape(); }});
    // The base units are those of a real 8-point sans font.
    EXPECT_GE(base.x, 4);
    EXPECT_LE(base.x, 9);
    EXPECT_GE(base.y, 10);
    EXPECT_LE(base.y, 20);
    // The client area is the whole template converted with the measured base units, for example
    // 300 pixels wide when the base width is 6.
    EXPECT_EQ(client.width(), toPixels({0, 0, d.width, d.height}, base).width);
    EXPECT_EQ(client.height(), toPixels({0, 0, d.width, d.height}, base).height);
    // Each probed rectangle is matched to its template by id and must equal toPixels of the
    // template rectangle exactly.
    for (auto& [id, rect] : seen) {
        SCOPED_TRACE(id);
        for (const ControlTemplate& c : d.controls)
            if (c.id == id) {
                EXPECT_EQ(rect, toPixels(c.rect, base));
            }
    }
}

TEST_F(QtDialogTest, TheProcedureActsOnItsControlsAndGetsTheUsersActions) {
    int param = 5;
    SYSTEMTIME pickedDate, pickedTime;
    std::vector<bool> states;
    std::u16string editText;
    int bar = -1, barClamped = -1;
    std::intptr_t result = run(everyKind(),
        {[&](DialogProbe& p) {
             // The first step runs with the dialog open and acts through DialogWindow as a
             // procedure would, before any user action.
             DialogWindow& w = p.window();
             EXPECT_EQ(w.text(10), u"LEFT");
             EXPECT_EQ(w.text(12), u"GROUP");
             EXPECT_FALSE(w.isShown(2));
             EXPECT_FALSE(w.isEnabled(24));
             EXPECT_EQ(w.text(999), u"");  // no such control
             w.setText(10, u"Gauche");
             EXPECT_EQ(w.text(10), u"Gauche");
             w.setCaption(u"Planificateur");
             // Because this program-side tick sends no command, the user's later click of 13
             // unticks it, and that click is the first command recorded after init.
             w.setChecked(13, true);  // set by the program: no command
             w.setRange(18, 0, 100);
             w.setPosition(18, 40);
             bar = w.position(18);
             w.setPosition(18, 250);  // outside the range: held at its end
             barClamped = w.position(18);
             w.setBarColour(18, 0x133960);
             // Both pickers get the same moment; the time picker keeps this date part, which the
             // check on pickedTime's year relies on.
             w.setDateTime(19, at(2027, 3, 1, 9, 30));
             w.setDateTime(20, at(2027, 3, 1, 9, 30));
             w.enable(24, true);
         },
         [](DialogProbe& p) { p.click(13); },  // the user unticks it: one command
         [](DialogProbe& p) { p.click(15); },
         [](DialogProbe& p) { p.click(24); },
         [](DialogProbe& p) { p.setDateTime(20, at(1999, 12, 31, 22, 0)); },  // the time picker takes only the time
         [&](DialogProbe& p) {
             DialogWindow& w = p.window();
             // 14 and 15 are auto radio buttons, so after the click on 15 only 15 is ticked; 13 is
             // false after the user's untick.
             states = {w.isChecked(13), w.isChecked(14), w.isChecked(15)};
             pickedDate = w.dateTime(19);
             pickedTime = w.dateTime(20);
             // Unlike setChecked, setting the edit's text from the program does send a command,
             // recorded as "command 16/768".
             w.setText(16, u"12");
             editText = w.text(16);
         },
         [](DialogProbe& p) { p.click(1); }},
        &param);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(record.initParam, &param);
    EXPECT_EQ(record.events, (std::vector<std::string>{"init", "command 13/0", "command 15/0", "command 24/0", "date 20",
                                                        "command 16/768", "command 1/0"}));
    EXPECT_EQ(states, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(bar, 40);
    EXPECT_EQ(barClamped, 100);
    EXPECT_EQ(editText, u"12");
    EXPECT_EQ(pickedDate.wYear, 2027);
    EXPECT_EQ(pickedDate.wMonth, 3);
    EXPECT_EQ(pickedDate.wDay, 1);
    EXPECT_EQ(pickedDate.wDayOfWeek, 1);  // a Monday
    EXPECT_EQ(pickedTime.wYear, 2027);    // the date part stays
    EXPECT_EQ(pickedTime.wHour, 22);
    EXPECT_EQ(pickedTime.wMinute, 0);
}

TEST_F(QtDialogTest, EscapeIsTheCancelCommandAndAProcedureMayEndWhileOpening) {
    // Escape is handled by the IDCANCEL branch of recordingProc; the last event shows the command
    // came from control 2 even though that button is hidden.
    EXPECT_EQ(run(everyKind(), {[](DialogProbe& p) { p.pressEscape(); }}), IDCANCEL);
    EXPECT_EQ(record.events.back(), "command 2/0");

    record = {};
    record.endWhileOpening = true;
    EXPECT_EQ(run(everyKind(), {}), 77);
    EXPECT_EQ(record.events, std::vector<std::string>{"init"});
}

TEST_F(QtDialogTest, AScriptThatLeavesTheDialogOpenClosesIt) {
    // This step only reads, so the script runs out with the dialog open; the driver closes it and
    // runDialog returns -1.
    EXPECT_EQ(run(everyKind(), {[](DialogProbe& p) { p.window().text(10); }}), -1);
    EXPECT_TRUE(leftOpen);
}

TEST_F(QtDialogTest, PicturesComeFromDevresAndAMissingOneLeavesTheControlEmpty) {
    bool missingSet = true, iconSet = false, missingIcon = true;
    bool pictureShown = false, emptyStays = false;
    DialogRect pictureRect;
    run(everyKind(), {[&](DialogProbe& p) {
                          DialogWindow& w = p.window();
                          // setBitmap and setIcon report whether the picture was found: unknown
                          // ids 4243 and 4244 give false, and icon 102 gives true.
                          missingSet = w.setBitmap(22, 4243);
                          iconSet = w.setIcon(102);
                          missingIcon = w.setIcon(4244);
                          pictureRect = p.controlRect(22);
                          QImage image = p.grab();
                          // The scheduler's picture has its blue calendar header near its top.
                          QColor header = image.pixelColor(pictureRect.x + 18, pictureRect.y + 12);
                          pictureShown = header.blue() > 150 && header.red() < 100;
                          DialogRect empty = p.controlRect(23);
                          // A control with no picture draws nothing, so a pixel inside it matches
                          // one just outside its corner.
                          emptyStays = image.pixelColor(empty.x + 10, empty.y + 10) == image.pixelColor(empty.x - 3, empty.y - 3);
                      },
                      [](DialogProbe& p) { p.pressEscape(); }});
    EXPECT_FALSE(missingSet);
    EXPECT_TRUE(iconSet);
    EXPECT_FALSE(missingIcon);
    // 20 x 20 dialog units would be 30 pixels wide at a base width of 6; 56 is the picture's own
    // size instead.
    EXPECT_EQ(pictureRect.width, 56);  // a bitmap static takes its picture's size
    EXPECT_EQ(pictureRect.height, 56);
    EXPECT_TRUE(pictureShown);
    EXPECT_TRUE(emptyStays);
}

// The adapter shows whatever the pictures port hands out, asking it by module, kind and id; with no
// pictures adapter installed a dialog shows no picture.
TEST_F(QtDialogTest, PicturesComeThroughThePicturesPort) {
    // Records every request and answers only bitmap 54691, with a 30 x 12 red SVG; every other
    // request gets no picture.
    struct RedBar : Pictures {
        std::vector<std::string> asked;
        std::optional<std::string> svg(wstring_view module, PictureKind kind, int id) override {
            asked.push_back(toUtf8(module) + (kind == PictureKind::bitmap ? " bitmap " : " icon ") + std::to_string(id));
            if (kind != PictureKind::bitmap || id != 54691) return std::nullopt;
            return R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="12">)"
                   R"(<rect width="30" height="12" fill="#ff0000"/></svg>)";
        }
    } redBar;
    struct Case {
        Pictures* installed;
        bool shown;
    };
    // The first case shows the port's picture; the second installs no adapter and expects control
    // 22 to stay blank.
    for (const Case& c : {Case{&redBar, true}, Case{nullptr, false}}) {
        // install returns the adapter it replaces, which is put back after the run so later tests
        // see the previous adapter again.
        Pictures* previous = PicturesPort::install(c.installed);
        DialogRect rect;
        QColor middle, beside;
        run(everyKind(), {[&](DialogProbe& p) {
                              rect = p.controlRect(22);
                              QImage image = p.grab();
                              middle = image.pixelColor(rect.x + rect.width / 2, rect.y + rect.height / 2);
                              beside = image.pixelColor(rect.x - 3, rect.y - 3);
                          },
                          [](DialogProbe& p) { p.pressEscape(); }});
        PicturesPort::install(previous);
        SCOPED_TRACE(c.shown ? "red bar installed" : "no pictures adapter");
        if (c.shown) {
            EXPECT_EQ(rect.width, 30);  // the picture's own size
            EXPECT_EQ(rect.height, 12);
            EXPECT_EQ(middle, QColor(255, 0, 0));
        } else {
            EXPECT_EQ(middle, beside);
        }
    }
    // Only the first case records requests; each bitmap control asks once, 23 included, and no
    // icon is asked because no step here calls setIcon.
    EXPECT_EQ(redBar.asked, (std::vector<std::string>{"JobFeeder4 bitmap 54691", "JobFeeder4 bitmap 4242"}));
}

TEST_F(QtDialogTest, AProcedurePaintsOnAFrame) {
    record.paintFrame = true;
    QColor inside;
    run(everyKind(), {[&](DialogProbe& p) {
                          DialogRect frame = p.controlRect(21);
                          inside = p.grab().pixelColor(frame.x + frame.width / 2, frame.y + frame.height / 2);
                      },
                      [](DialogProbe& p) { p.pressEscape(); }});
    EXPECT_EQ(inside, QColor(255, 0, 0));  // 0x0000FF is red in the platform's order
}

TEST_F(QtDialogTest, MessageBoxesShowOverTheDialogAndAreAnswered) {
    record.boxOnOk = true;
    std::u16string text, title;
    bool open = false;
    // The first step clicks OK, whose procedure opens the box; the second step runs while that box
    // is up, reads it and answers it, letting end(1) finish the dialog.
    std::intptr_t result = run(everyKind(), {[](DialogProbe& p) { p.click(1); },
                                             [&](DialogProbe& p) {
                                                 open = p.messageBoxOpen();
                                                 text = p.messageBoxText();
                                                 title = p.messageBoxTitle();
                                                 p.answerMessageBox();
                                             }});
    EXPECT_TRUE(open);
    EXPECT_EQ(text, u"Saved.");
    EXPECT_EQ(title, u"QMX4 Scheduler");
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(leftOpen);
}

TEST(DriverDialogs, ThePropertyPagesAreEmptyTahomaPagesOf440By260) {
    for (const DialogTemplate* page : {&devicePropertiesDialog(), &documentPropertiesDialog()}) {
        EXPECT_EQ(page->width, 440);
        EXPECT_EQ(page->height, 260);
        EXPECT_EQ(page->fontName, u"Tahoma");
        EXPECT_EQ(page->fontPointSize, 8);
        EXPECT_TRUE(page->controls.empty());
        EXPECT_TRUE(page->style & WS_CHILD);
    }
    EXPECT_EQ(devicePropertiesDialog().name, u"DEVICEPROPERTIES");
    EXPECT_EQ(documentPropertiesDialog().name, u"DOCUMENTPROPERTIES");
}

namespace {

// A dialog that, on its push button, opens another one owned by it; the inner one reads its
// owner's rectangle while opening and ends there.
DialogRect innerOwnerRect;
std::intptr_t innerResult = 0;

bool innerProc(DialogWindow& dialog, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        // Reads the owner's rectangle during init, while the outer dialog is still open, then ends
        // at once with 5.
        innerOwnerRect = dialog.ownerRect();
        dialog.end(5);
    }
    return false;
}

bool outerProc(DialogWindow& dialog, const DialogMessage& m) {
    // The nested runDialog gets this dialog's handle as owner and returns within this command,
    // before the outer dialog ends.
    if (m.event == DialogEvent::command && m.control == 24) innerResult = runDialog(everyKind(), dialog.handle(), innerProc, nullptr);
    if (m.event == DialogEvent::command && m.control == IDCANCEL) dialog.end(IDCANCEL);
    return false;
}

}  // namespace

TEST(QtDialogOwner, ADialogOwnedByAnotherSeesItsOwnersRectangle) {
    DialogRect outer, desktop;
    QtDialogDriver driver(qtScreen().dialogs(), {[&](DialogProbe& p) {
                                                     // Moves the outer dialog to a known place so its
                                                     // rectangle differs from the desktop's.
                                                     p.window().moveTo(40, 30);
                                                     p.window().enable(24, true);
                                                     outer = p.window().windowRect();
                                                     desktop = p.window().desktopRect();
                                                     // The click opens the inner dialog, which ends
                                                     // during init, so the next step only has the outer
                                                     // dialog to escape.
                                                     p.click(24);
                                                 },
                                                 [](DialogProbe& p) { p.pressEscape(); }});
    EXPECT_EQ(runDialog(everyKind(), nullptr, outerProc, nullptr), IDCANCEL);
    EXPECT_EQ(innerResult, 5);
    EXPECT_EQ(innerOwnerRect, outer);
    EXPECT_EQ(outer.x, 40);
    EXPECT_EQ(outer.y, 30);
    EXPECT_NE(outer, desktop);
}

// A procedure carries the state of its own dialog, and the adapter lets it go when the dialog ends.
TEST(QtDialogProcedure, CarriesItsOwnStateAndIsLetGoWithItsDialog) {
    // The count lives in a shared_ptr copied into the lambda, so the test can still read it after
    // the procedure is gone.
    auto clicks = std::make_shared<int>(0);
    DialogProc proc = [clicks](DialogWindow& dialog, const DialogMessage& m) {
        if (m.event == DialogEvent::command && m.control == 13) ++*clicks;
        if (m.event == DialogEvent::command && m.control == IDCANCEL) dialog.end(IDCANCEL);
        return false;
    };
    QtDialogDriver driver(qtScreen().dialogs(), {[](DialogProbe& p) { p.click(13); }, [](DialogProbe& p) { p.click(13); },
                                                 [](DialogProbe& p) { p.pressEscape(); }});
    // proc is moved in, so the adapter holds the only other copy of the captured pointer.
    EXPECT_EQ(runDialog(everyKind(), nullptr, std::move(proc), nullptr), IDCANCEL);
    EXPECT_EQ(*clicks, 2);
    // A use count of 1 means the adapter's copy of the procedure, and so its capture, was
    // destroyed by the time runDialog returned.
    EXPECT_EQ(clicks.use_count(), 1);
}

// A kind marked one-at-a-time is not opened again while it is open; other kinds are, and the kind
// opens again once it has ended.
TEST(QtDialogOneAtATime, ASecondDialogOfTheKindIsRefusedWhileTheFirstIsOpen) {
    DialogTemplate single = everyKind();
    single.oneAtATime = true;
    // The same template apart from id 901, which counts as another kind here.
    DialogTemplate otherKind = single;
    otherKind.id = 901;
    bool secondOpened = false;
    std::intptr_t second = 0, other = 0;
    // Makes a procedure that ends with result at init and, when given a flag, sets it to show that
    // init was reached.
    auto endAtOnce = [](std::intptr_t result, bool* opened) {
        return [=](DialogWindow& dialog, const DialogMessage& m) {
            if (m.event == DialogEvent::init) {
                if (opened) *opened = true;
                dialog.end(result);
            }
            return false;
        };
    };
    DialogProc first = [&](DialogWindow& dialog, const DialogMessage& m) {
        if (m.event == DialogEvent::command && m.control == 24) {
            // Opened while the first dialog of this kind is still running, so it is refused with
            // -1 and its procedure never gets init.
            second = runDialog(single, dialog.handle(), endAtOnce(5, &secondOpened), nullptr);
            other = runDialog(otherKind, dialog.handle(), endAtOnce(6, nullptr), nullptr);
        }
        if (m.event == DialogEvent::command && m.control == IDCANCEL) dialog.end(IDCANCEL);
        return false;
    };
    QtDialogDriver driver(qtScreen().dialogs(), {[](DialogProbe& p) {
                                                     p.window().enable(24, true);
                                                     p.click(24);
                                                 },
                                                 [](DialogProbe& p) { p.pressEscape(); }});
    EXPECT_EQ(runDialog(single, nullptr, first, nullptr), IDCANCEL);
    EXPECT_EQ(second, -1);
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(other, 6);
    // Once the first dialog has ended the same kind opens again, and secondOpened turns true only
    // now.
    EXPECT_EQ(runDialog(single, nullptr, endAtOnce(7, &secondOpened), nullptr), 7);
    EXPECT_TRUE(secondOpened);
}
