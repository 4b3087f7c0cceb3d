/*
 * Implements a device context on a QPainter that may be absent or inactive, in which case drawing
 * calls fail. Pen, brush, font and text colour are kept as handles and turned into Qt objects at
 * each call. Logical coordinates are scaled to pixels by toDevice, with y negated in MM_LOMETRIC.
 * The device-size font is cached and rebuilt only when font, mode or device change.
 */
#include "platform/qt/QtPainterContext.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

#include <cmath>
#include <utility>

#include "platform/qt/QtDrawing.h"

namespace qmx {

namespace {

QString toQString(wstring_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

// One MM_LOMETRIC unit is 0.1 mm: 254 of them make an inch.
constexpr double lometricPerInch = 254.0;

}  // namespace

QtPainterContext::QtPainterContext(QPainter* painter, BitmapSize selected) : painter_(painter), selected_(selected) {}

QColor QtPainterContext::toQColor(ColourRef colour) { return QColor(redOf(colour), greenOf(colour), blueOf(colour)); }

bool QtPainterContext::ready() const { return painter_ && painter_->isActive(); }

int QtPainterContext::setMapMode(int mode) {
    // Any other mode is refused with 0 and the current one is kept; otherwise the previous mode is
    // returned.
    if (mode != MM_TEXT && mode != MM_LOMETRIC) return 0;
    return std::exchange(mapMode_, mode);
}

int QtPainterContext::deviceCaps(int index) {
    const QPaintDevice* device = painter_ ? painter_->device() : nullptr;
    // Without a painter or device, and for any index not listed, the answer is 0.
    if (!device) return 0;
    switch (index) {
        case HORZSIZE: return device->widthMM();
        case VERTSIZE: return device->heightMM();
        case HORZRES: return device->width();
        case VERTRES: return device->height();
        case LOGPIXELSX: return device->logicalDpiX();
        case LOGPIXELSY: return device->logicalDpiY();
        default: return 0;
    }
}

int QtPainterContext::startDoc(const DrawDocInfo&) { return 1; }

double QtPainterContext::unitScaleX() const {
    if (mapMode_ != MM_LOMETRIC || !painter_ || !painter_->device()) return 1.0;
    // Pixels per 0.1 mm: at 96 dpi this is 96/254 ≈ 0.378, so 254 units span 96 pixels.
    return painter_->device()->logicalDpiX() / lometricPerInch;
}

double QtPainterContext::unitScaleY() const {
    if (mapMode_ != MM_LOMETRIC || !painter_ || !painter_->device()) return 1.0;
    return painter_->device()->logicalDpiY() / lometricPerInch;
}

QPointF QtPainterContext::toDevice(int x, int y) const {
    // In MM_LOMETRIC y grows upwards, so y = -100 lands about 37.8 pixels down at 96 dpi.
    double deviceY = mapMode_ == MM_LOMETRIC ? -y * unitScaleY() : y;
    return {x * unitScaleX(), deviceY};
}

PenHandle QtPainterContext::selectPen(PenHandle pen) { return std::exchange(pen_, std::move(pen)); }
BrushHandle QtPainterContext::selectBrush(BrushHandle brush) { return std::exchange(brush_, std::move(brush)); }
FontHandle QtPainterContext::selectFont(FontHandle font) { return std::exchange(font_, std::move(font)); }
ColourRef QtPainterContext::setTextColor(ColourRef colour) { return std::exchange(textColour_, colour); }

bool QtPainterContext::shape(int left, int top, int right, int bottom, bool isEllipse) {
    if (!ready()) return false;
    // Normalised because the y flip can put top below bottom in device pixels.
    QRectF area = QRectF(toDevice(left, top), toDevice(right, bottom)).normalized();
    if (pen_) {
        // Scaled like x and never under one pixel. A 4-pixel pen insets the area by 2 on each
        // side, so the stroke's outer edge lies on the given bounds.
        double width = std::max(1.0, pen_->width * unitScaleX());
        QPen pen(toQColor(pen_->colour), width);
        pen.setJoinStyle(Qt::MiterJoin);
        // The outline lies inside the shape, as the platform draws a solid frame.
        area.adjust(width / 2, width / 2, -width / 2, -width / 2);
        painter_->setPen(pen);
    } else {
        painter_->setPen(Qt::NoPen);
    }
    painter_->setBrush(brush_ ? QBrush(toQColor(brush_->colour)) : QBrush(Qt::NoBrush));
    if (isEllipse) painter_->drawEllipse(area);
    else painter_->drawRect(area);
    return true;
}

bool QtPainterContext::rectangle(int left, int top, int right, int bottom) { return shape(left, top, right, bottom, false); }
bool QtPainterContext::ellipse(int left, int top, int right, int bottom) { return shape(left, top, right, bottom, true); }

// The selected font at its height in device pixels. A positive height is the height of the whole
// character cell, as on the platform; the size is set so the serif's cell has that height.
QFont QtPainterContext::deviceFont() const {
    QFont font;
    if (!font_) return font;
    font.setFamily(toQString(font_->face));
    font.setStyleHint(QFont::Serif);
    // Weights are cut to a multiple of 10 and held in 100..900: 405 gives 400, 0 gives 100 and
    // 1000 gives 900.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(font_->weight / 10 * 10, 100, 900)));
    font.setItalic(font_->italic);
    font.setUnderline(font_->underline);
    font.setStrikeOut(font_->strikeOut);
    double cell = std::abs(font_->height) * unitScaleY();
    // A cell under one pixel keeps the default size, with face and style still set.
    if (cell < 1) return font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cell))));
    if (font_->height > 0) {
        double measured = QFontMetricsF(font, painter_->device()).height();
        // Scaling by cell/measured corrects the cell: asking for 20 pixels and measuring 23 sets
        // 20*20/23 ≈ 17.4, rounded to 17. A negative height skips this step and is used as the
        // pixel size directly.
        if (measured > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(cell * cell / measured))));
    }
    return font;
}

const QtPainterContext::DeviceFont& QtPainterContext::currentDeviceFont() {
    const QPaintDevice* device = painter_->device();
    // With no font selected the cache is rebuilt on every call, since a null handle is never taken
    // as a hit.
    if (deviceFont_.font != font_ || deviceFont_.mapMode != mapMode_ || deviceFont_.device != device || !font_) {
        QFont font = deviceFont();
        deviceFont_ = {font_, mapMode_, device, font, QFontMetricsF(font, painter_->device()).ascent()};
    }
    return deviceFont_;
}

bool QtPainterContext::textOut(int x, int y, wstring_view text) {
    if (!ready()) return false;
    const DeviceFont& font = currentDeviceFont();
    painter_->setFont(font.qfont);
    painter_->setPen(toQColor(textColour_));
    QPointF topLeft = toDevice(x, y);
    // (x, y) is the top of the text, so the ascent moves the pen down to the baseline that
    // drawText uses.
    painter_->drawText(QPointF(topLeft.x(), topLeft.y() + font.ascent), toQString(text));
    return true;
}

int QtPainterContext::textWidth(wstring_view text) {
    if (!ready()) return 0;
    const double advance = QFontMetricsF(currentDeviceFont().qfont, painter_->device()).horizontalAdvance(toQString(text));
    // The pixel advance is turned back into logical units and rounded up: 37.9 pixels at 0.378 per
    // unit gives 100.3, reported as 101.
    return static_cast<int>(std::ceil(advance / unitScaleX()));
}

bool QtPainterContext::stretchBitmap(const Bitmap& bitmap, int x, int y, int width, int height) {
    if (!ready()) return false;
    const auto* picture = dynamic_cast<const QtBitmap*>(&bitmap);
    // Only pictures loaded by this adapter can be drawn; any other bitmap fails.
    if (!picture) return false;
    // The extents are logical, like the position: on a page in 0.1 mm the picture stands above y.
    QRectF target = QRectF(toDevice(x, y), toDevice(x + width, y + height)).normalized();
    painter_->drawImage(target, picture->image());
    return true;
}

}  // namespace qmx
