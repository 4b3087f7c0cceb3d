#include "platform/qt/QtPictures.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <optional>
#include <string>

#include "platform/ports/Files.h"

namespace qmx {

namespace {

QString picturePath(wstring_view module, const char* kind, int id) {
    return QStringLiteral(":/%1/%2/%3.svg")
        .arg(QString::fromUtf16(module.data(), static_cast<qsizetype>(module.size())), QLatin1String(kind))
        .arg(id);
}

// An empty size means the picture's own.
QPixmap render(const QString& path, QSize size) {
    if (!QFile::exists(path)) return {};
    QSvgRenderer svg(path);  // a broken picture gives an invalid renderer, never a failure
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

QPixmap loadBitmap(wstring_view module, int id) { return render(picturePath(module, "bitmap", id), {}); }

QPixmap loadIcon(wstring_view module, int id, QSize size) { return render(picturePath(module, "icon", id), size); }

QPixmap loadBitmapFile(wstring_view path) {
    std::optional<std::string> bytes = FilesPort::current().readFile(wstring(path));
    if (!bytes) return {};
    // Only the bitmap format is read, whatever the file's name or content claims to be.
    QImage image = QImage::fromData(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())), "BMP");
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

}  // namespace qmx
