#pragma once
// The desktop user interface of a program: a Qt application with the dialog, message-box and
// drawing adapters installed for the lifetime of this object. A program that shows dialogs makes one in
// main (after the embedded machine), on the main thread.
#include <memory>

#include "platform/ports/Port.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtDrawing.h"
#include "platform/qt/QtMessageBoxes.h"

class QApplication;

namespace qmx {

class QMX4_EXPORT QtUserInterface {
public:
    enum class Screen {
        desktop,    // the session's display (X11, Wayland) or the platform QT_QPA_PLATFORM names
        offscreen,  // no display at all: windows are drawn in memory (grabs, tests)
    };
    // Whether a window can be shown: a display (DISPLAY, WAYLAND_DISPLAY) or a Qt platform chosen
    // by QT_QPA_PLATFORM.
    static bool desktopAvailable();

    explicit QtUserInterface(Screen screen = Screen::desktop);
    ~QtUserInterface();
    QtUserInterface(const QtUserInterface&) = delete;
    QtUserInterface& operator=(const QtUserInterface&) = delete;

    QtDialogs& dialogs() { return dialogs_; }

private:
    std::unique_ptr<QApplication> application_;
    QtDialogs dialogs_;
    QtMessageBoxes boxes_;
    QtDrawing drawing_;
    ScopedAdapter<Dialogs> dialogsSlot_;
    ScopedAdapter<MessageBoxes> boxesSlot_;
    ScopedAdapter<Drawing> drawingSlot_;
};

}  // namespace qmx
