#pragma once
// What the printer driver's user interface hands to InkMonUI::launchUI: valid for the whole call.
#include "platform/ports/MessageBox.h"

class Product;

struct InkMonParams {
    const char16_t* printerName;       // the printer as the print spooler knows it
    qmx::WindowHandle parentWindow;    // the dialog's owner; it is centred over it (null: the desktop)
    Product* product;                  // the printer's product, not owned
};
