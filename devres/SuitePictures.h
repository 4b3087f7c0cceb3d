#pragma once
// devres: the suite's resource module. It carries the pictures and icons of the suite's dialogs
// (SVG files drawn for the suite, built in with Qt's resource system) and the two dialog templates
// of the printer driver's property sheets. A program that shows dialogs installs SuitePictures as
// its pictures adapter in main.
#include "platform/ports/Pictures.h"

namespace qmx {

class QMX4_EXPORT SuitePictures : public Pictures {
public:
    SuitePictures();
    std::optional<std::string> svg(wstring_view module, PictureKind kind, int id) override;
};

}  // namespace qmx
