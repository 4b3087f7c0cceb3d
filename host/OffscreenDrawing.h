#pragma once
// What a command that draws needs: the Qt drawing adapter on Qt's offscreen platform (no display is
// needed for pages and pictures), with message boxes said on standard error, as nobody is there to
// answer one. Installed for the lifetime of the object.
#include "platform/embedded/ConsoleMessageBoxes.h"
#include "platform/qt/QtUserInterface.h"

class OffscreenDrawing {
public:
    OffscreenDrawing() : screen_(qmx::QtUserInterface::Screen::offscreen), boxes_(consoleBoxes_) {}

private:
    qmx::QtUserInterface screen_;
    qmx::ConsoleMessageBoxes consoleBoxes_;
    qmx::ScopedAdapter<qmx::MessageBoxes> boxes_;
};
