#pragma once
// One dialog of a template as a QDialog: each control a widget at its template rectangle, converted
// from dialog units with the base units of the template's font; the procedure gets the messages.
#include <QDialog>
#include <functional>
#include <map>

#include "platform/ports/DialogUnits.h"
#include "platform/ports/Dialogs.h"

namespace qmx {

class QtDialog : public QDialog, public DialogWindow {
public:
    QtDialog(const DialogTemplate& dialog, QWidget* owner, DialogProc proc, void* param);

    // Sends the opening message, then runs the modal loop unless the procedure ended the dialog
    // already; answers the result given to end.
    std::intptr_t runModal(const std::function<void(QtDialog&)>& whenShown);

    DialogBaseUnits baseUnits() const { return base_; }
    // The control's widget, or null.
    QWidget* control(int id) const;

    // What a user does, for the test driver.
    void userClick(int control);
    void userSetDateTime(int control, const SYSTEMTIME& value);
    void userType(int control, wstring_view text);
    void userStep(int control, int delta);
    void userPressEscape();
    bool hasEnded() const { return ended_; }

    // DialogWindow
    WindowHandle handle() override { return static_cast<QWidget*>(this); }
    void setCaption(wstring_view text) override;
    void setText(int control, wstring_view text) override;
    wstring text(int control) override;
    void selectText(int control, int start, int end) override;
    void setChecked(int control, bool checked) override;
    bool isChecked(int control) override;
    void enable(int control, bool enabled) override;
    bool isEnabled(int control) override;
    void show(int control, bool shown) override;
    bool isShown(int control) override;
    void setRange(int control, int low, int high) override;
    void setPosition(int control, int position) override;
    int position(int control) override;
    void setBarColour(int control, std::uint32_t colour) override;
    void setDateTime(int control, const SYSTEMTIME& value) override;
    SYSTEMTIME dateTime(int control) override;
    bool setBitmap(int control, int bitmapId) override;
    bool setIcon(int iconId) override;
    bool setBitmapFile(int control, wstring_view path) override;
    void redraw(int control) override;
    void sendCommand(int control, int notification) override;
    DialogRect windowRect() override;
    void moveTo(int x, int y) override;
    DialogRect desktopRect() override;
    DialogRect ownerRect() override;
    void end(std::intptr_t result) override;

protected:
    void reject() override;                         // the Esc key
    void closeEvent(QCloseEvent* event) override;   // the close box

private:
    struct Control {
        ControlKind kind;
        QWidget* widget;
        int radioRun;  // automatic radio buttons: their group (0: none)
    };
    void addControl(const ControlTemplate& control);
    void showPicture(QWidget* widget, ControlKind kind, const QPixmap& picture);
    void deliver(const DialogMessage& message);
    Control* find(int id);

    wstring module_;
    DialogProc proc_;
    void* param_;
    QWidget* owner_;
    DialogBaseUnits base_;
    std::map<int, Control> controls_;
    bool running_ = false;
    bool ended_ = false;
    std::intptr_t result_ = 0;
    int radioRuns_ = 0;
    int lastRadioRun_ = 0;  // the group of the control made last, while it is an automatic radio button
};

}  // namespace qmx
