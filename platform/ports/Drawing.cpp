/*
 * Defines the Drawing port and makes pens, brushes and fonts as shared immutable objects, so every
 * copy of a handle names one object.
 */
#include "platform/ports/Drawing.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Drawing, Drawing)

namespace qmx {

PenHandle createPen(int style, int width, ColourRef colour) {
    return std::make_shared<const PenObject>(PenObject{style, width, colour});
}

BrushHandle createSolidBrush(ColourRef colour) { return std::make_shared<const BrushObject>(BrushObject{colour}); }

FontHandle createFont(const FontObject& font) { return std::make_shared<const FontObject>(font); }

}  // namespace qmx
