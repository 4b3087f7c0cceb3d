#pragma once
// The templates of the ink monitor dialogs 101 (four inks), 102 (four inks of two slots each),
// 105 (eight inks) and 106 (up to twelve inks as the printer reports them), and the ids of their
// controls and pictures.
#include "platform/ports/Dialogs.h"

namespace ink_monitor {

constexpr int cmykDialogId = 101;
constexpr int dualCmykDialogId = 102;
constexpr int proPhotoDialogId = 105;
constexpr int printerInksDialogId = 106;

// Pictures of InkGauge4.
constexpr int iconId = 104;         // the dialogs' window icon
constexpr int inkShopBitmapId = 102;  // on the ink-shop button
constexpr int brandBitmapId = 103;  // the brand picture the templates start with

// Controls every dialog has.
constexpr int brandPicture = 1315;
constexpr int inkShopButton = 1265;
constexpr int inkShopCaption = 1323;
constexpr int refreshButton = 1011;
constexpr int collectorBar = 1008;
constexpr int collectorLabel = 1007;
constexpr int stateLine = 1013;  // dialogs 102, 105 and 106

// Dialog 106 (the inks an IPP printer reports): bar and label of ink i (0 to maxPrinterInks - 1).
constexpr int maxPrinterInks = 12;
constexpr int firstPrinterInkBar = 1030;
constexpr int firstPrinterInkLabel = 1050;

}  // namespace ink_monitor

const qmx::DialogTemplate& cmykDialogTemplate();
const qmx::DialogTemplate& dualCmykDialogTemplate();
const qmx::DialogTemplate& proPhotoDialogTemplate();
const qmx::DialogTemplate& printerInksDialogTemplate();
