/*
 * Picks the drawing area in order: an explicit preview size, then the bitmap selected into a
 * memory context, then the printed page in 0.1 mm.
 */
#include "DrawingSurface.h"

using namespace qmx;

DrawingSurface chooseDrawingSurface(DrawingContext& dc, int previewWidth, int previewHeight) {
    BitmapSize bitmap = dc.selectedBitmapSize();
    if (previewWidth != 0 && previewHeight != 0) {
        dc.setMapMode(MM_TEXT);
        return {previewWidth, previewHeight, 1};
    }
    // A bitmap width of 1 or less is taken as no real bitmap, so the printer page is used instead.
    if (bitmap.width > 1) {
        dc.setMapMode(MM_TEXT);
        return {bitmap.width, bitmap.height, 1};
    }
    dc.setMapMode(MM_LOMETRIC);
    // The page size in millimetres times 10 gives units of 0.1 mm, matching MM_LOMETRIC, where y
    // grows upwards.
    return {10 * dc.deviceCaps(HORZSIZE), 10 * dc.deviceCaps(VERTSIZE), -1};
}
