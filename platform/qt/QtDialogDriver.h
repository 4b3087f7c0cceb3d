#pragma once
// Drives the Qt dialogs without a person: a script of steps runs inside the next dialog's modal
// loop, one step after the other, each acting as a user would (click, tick, set a picker, press
// Esc, answer a message box) or looking (texts, states, pixel rectangles, a grabbed image). Runs
// on any Qt platform, Qt's offscreen one included.
#include <QImage>
#include <functional>
#include <vector>

#include "platform/ports/DialogUnits.h"
#include "platform/ports/Dialogs.h"

namespace qmx {

class QtDialog;
class QtDialogs;

// The open dialog, as a step sees it.
class QMX4_EXPORT DialogProbe {
public:
    explicit DialogProbe(QtDialog& dialog) : dialog_(dialog) {}

    // What the procedure sees: texts, check and enabled states, picker values, ...
    DialogWindow& window();

    // A user's click on a button, check box or radio button (a disabled one ignores it).
    void click(int control);
    // Clicks a check box unless it already shows `ticked`.
    void tick(int control, bool ticked);
    // A user's change of a picker: only the part it shows (date or time) is taken.
    void setDateTime(int control, const SYSTEMTIME& value);
    // A user's typing that replaces the whole text of an edit (empty: the text deleted); an edit
    // that takes digits only keeps its text when anything else is typed.
    void type(int control, wstring_view text);
    // A click on an up-down control's arrow: 1 up, -1 down.
    void step(int control, int delta);
    void pressEscape();

    // Whether the dialog has a control of that id.
    bool hasControl(int control);
    QImage grab();
    // A control's rectangle in pixels within the dialog, and the base units of the dialog's font.
    DialogRect controlRect(int control);
    DialogBaseUnits baseUnits();

    // The message box open over the dialog now, and its answer by its default button.
    bool messageBoxOpen();
    wstring messageBoxText();
    wstring messageBoxTitle();
    void answerMessageBox();

    // The colour picker open over the dialog now: confirmed with a colour (0x00BBGGRR) or cancelled.
    bool colourPickerOpen();
    void answerColourPicker(std::uint32_t colour);
    void cancelColourPicker();

private:
    QtDialog& dialog_;
};

using DialogStep = std::function<void(DialogProbe&)>;

class QMX4_EXPORT QtDialogDriver {
public:
    // The steps run in the next dialog that `dialogs` shows. A step that opens a message box
    // returns only when the box is answered, so the following step runs while the box is open.
    QtDialogDriver(QtDialogs& dialogs, std::vector<DialogStep> steps);
    // One script for each of the next dialogs shown one after the other (the pages of a wizard):
    // the first script runs in the first of them, the second in the one shown after it, ...
    QtDialogDriver(QtDialogs& dialogs, std::vector<std::vector<DialogStep>> scripts);

    // How many steps ran; the rest found the dialog closed already.
    std::size_t stepsRun() const { return stepsRun_; }
    // True when the script ended with the dialog (or a message box) still open: it was then closed
    // (the dialog with the result -1), so that a script can never leave a test waiting.
    bool leftOpen() const { return leftOpen_; }

private:
    void armNextDialog();
    void runStep(QtDialog& dialog, std::size_t index);
    void finish(QtDialog& dialog);

    QtDialogs& dialogs_;
    std::vector<std::vector<DialogStep>> scripts_;
    std::size_t nextScript_ = 0;
    std::vector<DialogStep> steps_;  // the script of the dialog open now
    std::size_t stepsRun_ = 0;
    bool leftOpen_ = false;
};

}  // namespace qmx
