#pragma once
// devres: the suite's resource module. It carries the pictures and icons of the suite's dialogs
// (SVG files in Qt's resource system, ":/MODULE/bitmap/ID.svg" and ":/MODULE/icon/ID.svg") and the
// two dialog templates of the printer driver's property sheets.
#include "platform/ports/Export.h"

namespace qmx {

// Makes the pictures reachable through Qt's resource system (safe to call more than once).
QMX4_EXPORT void openSuiteResources();

}  // namespace qmx
