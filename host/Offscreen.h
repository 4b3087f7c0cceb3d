#pragma once
// What a command that draws or grabs a dialog needs: the Qt user interface on Qt's offscreen
// platform (no display is needed for pages, pictures and grabs), with message boxes said on
// standard error, as nobody is there to answer one. Installed for the lifetime of the object.
#include "platform/embedded/ConsoleMessageBoxes.h"
#include "platform/qt/QtUserInterface.h"

class Offscreen {
public:
    Offscreen() : screen_(qmx::QtUserInterface::Screen::offscreen), boxes_(consoleBoxes_) {}

    qmx::QtDialogs& dialogs() { return screen_.dialogs(); }

private:
    qmx::QtUserInterface screen_;
    qmx::ConsoleMessageBoxes consoleBoxes_;
    qmx::ScopedAdapter<qmx::MessageBoxes> boxes_;
};
