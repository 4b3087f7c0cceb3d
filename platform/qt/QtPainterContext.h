#pragma once
// A device context over a QPainter: what the suite draws in a preview, on a memory bitmap or on a
// printed page. Logical coordinates are turned into the paint device's pixels here, not by the
// painter's transform, so that text stays upright in MM_LOMETRIC (y growing upwards) as on the
// platform's own device contexts.
#include <QColor>
#include <QFont>
#include <QPointF>

#include "platform/ports/Drawing.h"

class QPaintDevice;
class QPainter;

namespace qmx {

class QMX4_EXPORT QtPainterContext : public DrawingContext {
public:
    // Draws with `painter` (which must be active on its device whenever a drawing call is made);
    // `selected` is the bitmap a memory context holds (width 0: none).
    explicit QtPainterContext(QPainter* painter, BitmapSize selected = {});

    int setMapMode(int mode) override;
    int deviceCaps(int index) override;
    BitmapSize selectedBitmapSize() override { return selected_; }

    // A memory or preview context has no documents or pages: they succeed and do nothing.
    int startDoc(const DrawDocInfo& doc) override;
    std::uint32_t lastError() override { return 0; }
    int endDoc() override { return 1; }
    int startPage() override { return 1; }
    int endPage() override { return 1; }

    PenHandle selectPen(PenHandle pen) override;
    BrushHandle selectBrush(BrushHandle brush) override;
    FontHandle selectFont(FontHandle font) override;
    ColourRef setTextColor(ColourRef colour) override;

    bool rectangle(int left, int top, int right, int bottom) override;
    bool ellipse(int left, int top, int right, int bottom) override;
    bool textOut(int x, int y, wstring_view text) override;
    int textWidth(wstring_view text) override;
    bool stretchBitmap(const Bitmap& bitmap, int x, int y, int width, int height) override;

    static QColor toQColor(ColourRef colour);

protected:
    // For contexts that begin their painter later (a printed document starts its device).
    void setPainter(QPainter* painter) { painter_ = painter; }
    QPainter* painter() const { return painter_; }

private:
    QPointF toDevice(int x, int y) const;
    double unitScaleX() const;
    double unitScaleY() const;
    bool ready() const;
    bool shape(int left, int top, int right, int bottom, bool ellipse);
    QFont deviceFont() const;
    // The selected font at device size with its ascent, made again only when the font, the mapping
    // mode or the device changes: a chart letters hundreds of labels in one font.
    struct DeviceFont {
        FontHandle font;
        int mapMode = 0;
        const QPaintDevice* device = nullptr;
        QFont qfont;
        double ascent = 0;
    };
    const DeviceFont& currentDeviceFont();

    QPainter* painter_;
    BitmapSize selected_;
    int mapMode_ = MM_TEXT;
    PenHandle pen_ = createPen(PS_SOLID, 1, rgb(0, 0, 0));
    BrushHandle brush_ = createSolidBrush(rgb(255, 255, 255));
    FontHandle font_;
    ColourRef textColour_ = rgb(0, 0, 0);
    DeviceFont deviceFont_;
};

}  // namespace qmx
