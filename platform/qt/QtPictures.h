#pragma once
// The suite's pictures, drawn as SVG and handed out by the pictures port (a module's bitmaps and
// icons by resource id), rendered for the dialogs; and the bitmap files of the machine.
#include <QPixmap>
#include <QSize>

#include "platform/ports/Text.h"

namespace qmx {

// A bitmap at its own size (the size the SVG gives); a null pixmap when there is none (no pictures
// adapter installed too).
QPixmap loadBitmap(wstring_view module, int id);
// An icon rendered at `size`; a null pixmap when there is none.
QPixmap loadIcon(wstring_view module, int id, QSize size);
// A bitmap file (BMP) of the machine at its own size; a null pixmap when it is missing, no regular
// file or no bitmap.
QPixmap loadBitmapFile(wstring_view path);

}  // namespace qmx
