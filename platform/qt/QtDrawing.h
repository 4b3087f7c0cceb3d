#pragma once
// The drawing adapter of the desktop: memory bitmaps are QImages, pictures are read by Qt's image
// readers (SVG through Qt SVG). Installed by QtUserInterface with the dialogs.
#include <QImage>

#include "platform/ports/Drawing.h"

namespace qmx {

// A picture loaded by the adapter.
class QMX4_EXPORT QtBitmap : public Bitmap {
public:
    explicit QtBitmap(QImage image) : image_(std::move(image)) {}
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

class QMX4_EXPORT QtDrawing : public Drawing {
public:
    std::unique_ptr<DrawingContext> createPrinterContext(wstring_view printerName,
                                                         std::span<const std::uint8_t> devMode) override;
    std::unique_ptr<DrawingContext> createBitmapContext(int width, int height) override;
    bool saveBitmap(DrawingContext& context, wstring_view pngPath) override;
    BitmapHandle loadBitmap(wstring_view path) override;
};

}  // namespace qmx
