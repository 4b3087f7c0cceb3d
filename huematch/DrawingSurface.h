#pragma once
// The drawing area a chart or palette sheet is laid out on, chosen the same way for both: a preview
// at its pixel size, else the bitmap selected into a memory context, else a printer page in 0.1 mm.
#include "platform/ports/Drawing.h"

struct DrawingSurface {
    int width = 0;
    int height = 0;
    int ySign = 1;  // +1 when y grows downwards, -1 when it grows upwards (MM_LOMETRIC)
};

// Sets the context's mapping mode and answers the area. `previewWidth` and `previewHeight` are both
// non-zero for a preview.
QMX4_EXPORT DrawingSurface chooseDrawingSurface(qmx::DrawingContext& dc, int previewWidth, int previewHeight);
