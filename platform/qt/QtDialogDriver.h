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
    void pressEscape();

    QImage grab();
    // A control's rectangle in pixels within the dialog, and the base units of the dialog's font.
    DialogRect controlRect(int control);
    DialogBaseUnits baseUnits();

    // The message box open over the dialog now, and its answer by its default button.
    bool messageBoxOpen();
    wstring messageBoxText();
    wstring messageBoxTitle();
    void answerMessageBox();

private:
    QtDialog& dialog_;
};

using DialogStep = std::function<void(DialogProbe&)>;

class QMX4_EXPORT QtDialogDriver {
public:
    // The steps run in the next dialog that `dialogs` shows. A step that opens a message box
    // returns only when the box is answered, so the following step runs while the box is open.
    QtDialogDriver(QtDialogs& dialogs, std::vector<DialogStep> steps);

    // How many steps ran; the rest found the dialog closed already.
    std::size_t stepsRun() const { return stepsRun_; }
    // True when the script ended with the dialog (or a message box) still open: it was then closed
    // (the dialog with the result -1), so that a script can never leave a test waiting.
    bool leftOpen() const { return leftOpen_; }

private:
    void runStep(QtDialog& dialog, std::size_t index);
    void finish(QtDialog& dialog);

    std::vector<DialogStep> steps_;
    std::size_t stepsRun_ = 0;
    bool leftOpen_ = false;
};

}  // namespace qmx
