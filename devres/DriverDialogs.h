#pragma once
// The printer driver's two property pages: empty child dialogs that its user interface fills.
#include "platform/ports/Dialogs.h"

namespace qmx {

QMX4_EXPORT const DialogTemplate& devicePropertiesDialog();    // "DEVICEPROPERTIES"
QMX4_EXPORT const DialogTemplate& documentPropertiesDialog();  // "DOCUMENTPROPERTIES"

}  // namespace qmx
