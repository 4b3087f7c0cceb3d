/*
 * Makes the Qt drawing contexts: printer contexts for a printer the spooler can open, and white
 * memory images that can be saved as PNG through the files port. It also decodes picture files
 * into QtBitmap, refusing sides past the limit.
 */
#include "platform/qt/QtDrawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>

#include "platform/ports/Files.h"
#include "platform/qt/QtPainterContext.h"

namespace qmx {

namespace {

// Pictures bigger than this are refused rather than decoded (a hostile file must not exhaust memory).
constexpr int largestPictureSide = 16384;

// A memory context: a white image with its own painter.
class ImageContext : public QtPainterContext {
public:
    // The base starts with no painter and gets one only after begin, so the context reports itself
    // ready only once painting is possible.
    ImageContext(int width, int height)
        : QtPainterContext(nullptr, BitmapSize{width, height}), image_(width, height, QImage::Format_RGB32) {
        image_.fill(Qt::white);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
        setPainter(&painter_);
    }

    // The image as drawn so far.
    const QImage& finish() {
        // Ending the painter makes every later drawing call on this context return false, since
        // ready() needs an active painter.
        painter_.end();
        return image_;
    }

private:
    // Declared before the painter, so the painter is destroyed first, while the image it paints on
    // still exists.
    QImage image_;
    QPainter painter_;
};

}  // namespace

std::unique_ptr<DrawingContext> QtDrawing::createPrinterContext(wstring_view printerName,
                                                                 std::span<const std::uint8_t> devMode) {
    // The printer is opened here only to check the name; the context opens it again when a
    // document starts.
    if (!SpoolerPort::current().openPrinter(printerName)) return nullptr;
    return std::make_unique<QtPrinterContext>(wstring(printerName), std::vector<std::uint8_t>(devMode.begin(), devMode.end()),
                                              outputPrompt_);
}

std::unique_ptr<DrawingContext> QtDrawing::createBitmapContext(int width, int height) {
    if (width <= 0 || height <= 0 || width > largestPictureSide || height > largestPictureSide) return nullptr;
    return std::make_unique<ImageContext>(width, height);
}

bool QtDrawing::saveBitmap(DrawingContext& context, wstring_view pngPath) {
    auto* memory = dynamic_cast<ImageContext*>(&context);
    if (!memory) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!memory->finish().save(&buffer, "PNG")) return false;
    return FilesPort::current().writeOutputFile(wstring(pngPath), std::string_view(bytes.constData(), bytes.size())) == 0;
}

BitmapHandle QtDrawing::loadBitmap(wstring_view path) {
    auto bytes = FilesPort::current().readFile(wstring(path));
    if (!bytes) return nullptr;
    QByteArray data(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    QSize size = reader.size();
    // The reader's size comes from the header alone. A format that reports none gives an invalid
    // size and is decoded without this check.
    if (size.isValid() && (size.width() > largestPictureSide || size.height() > largestPictureSide)) return nullptr;
    QImage image = reader.read();
    if (image.isNull()) return nullptr;
    return std::make_shared<QtBitmap>(std::move(image));
}

}  // namespace qmx
