#pragma once
// The suite's pictures, drawn as SVG and carried by the devres resource module: a module's bitmaps
// and icons are ":/MODULE/bitmap/ID.svg" and ":/MODULE/icon/ID.svg".
#include <QPixmap>
#include <QSize>

#include "platform/ports/Text.h"

namespace qmx {

// A bitmap at its own size (the size the SVG gives); a null pixmap when there is none.
QPixmap loadBitmap(wstring_view module, int id);
// An icon rendered at `size`; a null pixmap when there is none.
QPixmap loadIcon(wstring_view module, int id, QSize size);
// A bitmap file (BMP) of the machine at its own size; a null pixmap when it is missing, no regular
// file or no bitmap.
QPixmap loadBitmapFile(wstring_view path);

}  // namespace qmx
