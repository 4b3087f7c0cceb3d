#include "platform/qt/QtPictures.h"

#include <QFile>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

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

}  // namespace qmx
