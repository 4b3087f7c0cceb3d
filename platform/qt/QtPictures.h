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

}  // namespace qmx
