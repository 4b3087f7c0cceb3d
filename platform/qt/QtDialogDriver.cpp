/*
 * Runs test scripts inside Qt dialogs. QtDialogDriver registers with QtDialogs to be called when
 * the next dialog is shown, then runs that dialog's script one step per event-loop turn, each step
 * acting through a short-lived DialogProbe. Every step queues its successor before it runs, so a
 * step blocked in a message box still lets the next one run. When the steps run out, finish closes
 * whatever is still open.
 */
#include "platform/qt/QtDialogDriver.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/QtDialog.h"
#include "platform/qt/QtDialogs.h"

namespace qmx {

namespace {

// Both lookups find a box or picker only when it is the topmost modal widget; a plain dialog there
// yields null.
QMessageBox* openMessageBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }
QColorDialog* openColourPicker() { return qobject_cast<QColorDialog*>(QApplication::activeModalWidget()); }

wstring ws(const QString& text) { return wstring(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())); }

}  // namespace

DialogWindow& DialogProbe::window() { return dialog_; }

void DialogProbe::click(int control) { dialog_.userClick(control); }

// Clicks only on a mismatch, so asking for a tick on a ticked box leaves it ticked instead of
// clearing it.
void DialogProbe::tick(int control, bool ticked) {
    if (dialog_.isChecked(control) != ticked) dialog_.userClick(control);
}

void DialogProbe::setDateTime(int control, const SYSTEMTIME& value) { dialog_.userSetDateTime(control, value); }

void DialogProbe::type(int control, wstring_view text) { dialog_.userType(control, text); }

void DialogProbe::step(int control, int delta) { dialog_.userStep(control, delta); }

void DialogProbe::pressEscape() { dialog_.userPressEscape(); }

QImage DialogProbe::grab() { return dialog_.grab().toImage(); }

bool DialogProbe::hasControl(int control) { return dialog_.control(control) != nullptr; }

DialogRect DialogProbe::controlRect(int control) {
    QWidget* widget = dialog_.control(control);
    // An empty rectangle when the id has no control; otherwise the widget's geometry, relative to
    // its parent.
    if (!widget) return {};
    QRect r = widget->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

DialogBaseUnits DialogProbe::baseUnits() { return dialog_.baseUnits(); }

bool DialogProbe::messageBoxOpen() { return openMessageBox() != nullptr; }

wstring DialogProbe::messageBoxText() {
    QMessageBox* box = openMessageBox();
    return box ? ws(box->text()) : wstring();
}

wstring DialogProbe::messageBoxTitle() {
    QMessageBox* box = openMessageBox();
    return box ? ws(box->windowTitle()) : wstring();
}

void DialogProbe::answerMessageBox() {
    if (QMessageBox* box = openMessageBox()) box->defaultButton()->click();
}

bool DialogProbe::colourPickerOpen() { return openColourPicker() != nullptr; }

void DialogProbe::answerColourPicker(std::uint32_t colour) {
    if (QColorDialog* picker = openColourPicker()) {
        // The colour is 0x00BBGGRR, so red is the low byte: 0x0000FF00 gives QColor(0, 255, 0).
        picker->setCurrentColor(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        picker->accept();
    }
}

void DialogProbe::cancelColourPicker() {
    if (QColorDialog* picker = openColourPicker()) picker->reject();
}

QtDialogDriver::QtDialogDriver(QtDialogs& dialogs, std::vector<DialogStep> steps)
    : QtDialogDriver(dialogs, std::vector<std::vector<DialogStep>>{std::move(steps)}) {}

QtDialogDriver::QtDialogDriver(QtDialogs& dialogs, std::vector<std::vector<DialogStep>> scripts)
    : dialogs_(dialogs), scripts_(std::move(scripts)) {
    armNextDialog();
}

void QtDialogDriver::armNextDialog() {
    if (nextScript_ >= scripts_.size()) return;
    // A dialog's run consumes the hook, so each shown dialog takes the next script and re-arms
    // before its steps run; a dialog opened by those steps then gets the following script.
    dialogs_.whenNextShown([this](QtDialog& dialog) {
        steps_ = std::move(scripts_[nextScript_++]);
        armNextDialog();  // for the dialog shown after this one
        steps_.empty() ? finish(dialog) : runStep(dialog, 0);
    });
}

void QtDialogDriver::runStep(QtDialog& dialog, std::size_t index) {
    if (dialog.hasEnded()) return;  // the remaining steps have no dialog to act on
    // The next step is queued first: when this one opens a message box, it runs inside the box's loop.
    QTimer::singleShot(0, &dialog, [this, &dialog, index] {
        // The dialog is the timer's context, so the queued step is dropped if the dialog object
        // goes away first.
        if (index + 1 < steps_.size()) runStep(dialog, index + 1);
        else finish(dialog);
    });
    DialogProbe probe(dialog);
    steps_[index](probe);
    ++stepsRun_;
}

// Open boxes and pickers are closed one per event-loop turn, because closing one lets its caller
// go on and perhaps open another. Only when none is left is the dialog ended with -1, and only if
// it is still running.
void QtDialogDriver::finish(QtDialog& dialog) {
    QMessageBox* box = openMessageBox();
    QColorDialog* picker = openColourPicker();
    if (box || picker) {
        leftOpen_ = true;
        if (box) box->defaultButton()->click();
        else picker->reject();
        QTimer::singleShot(0, &dialog, [this, &dialog] { finish(dialog); });  // once the procedure goes on
        return;
    }
    if (dialog.hasEnded()) return;
    leftOpen_ = true;
    dialog.end(-1);
}

}  // namespace qmx
