#include "platform/qt/QtPictures.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <optional>
#include <string>

#include "platform/ports/Files.h"
#include "platform/ports/Pictures.h"

namespace qmx {

namespace {

// An empty size means the picture's own.
QPixmap render(wstring_view module, PictureKind kind, int id, QSize size) {
    Pictures* pictures = PicturesPort::installed();
    std::optional<std::string> document = pictures ? pictures->svg(module, kind, id) : std::nullopt;
    if (!document) return {};
    // A broken picture gives an invalid renderer, never a failure.
    QSvgRenderer svg(QByteArray(document->data(), static_cast<qsizetype>(document->size())));
    if (!svg.isValid()) return {};
    if (size.isEmpty()) size = svg.defaultSize();
    if (size.isEmpty()) return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter);
    return pixmap;
}

}  // namespace

QPixmap loadBitmap(wstring_view module, int id) { return render(module, PictureKind::bitmap, id, {}); }

QPixmap loadIcon(wstring_view module, int id, QSize size) { return render(module, PictureKind::icon, id, size); }

QPixmap loadBitmapFile(wstring_view path) {
    std::optional<std::string> bytes = FilesPort::current().readFile(wstring(path));
    if (!bytes) return {};
    // Only the bitmap format is read, whatever the file's name or content claims to be.
    QImage image = QImage::fromData(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())), "BMP");
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

}  // namespace qmx
