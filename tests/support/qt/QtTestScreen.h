#pragma once
// One Qt application per test program, on Qt's offscreen platform, with the Qt dialog and
// message-box adapters installed for all of its tests.
#include "platform/qt/QtUserInterface.h"

qmx::QtUserInterface& qtScreen();
