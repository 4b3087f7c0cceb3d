#include "devres/SuitePictures.h"

#include <QFile>
#include <QString>

// The resource initializer is declared at global scope, where Q_INIT_RESOURCE must run.
static void initialisePictures() { Q_INIT_RESOURCE(devres); }

namespace qmx {

SuitePictures::SuitePictures() {
    static const bool opened = (initialisePictures(), true);
    (void)opened;
}

std::optional<std::string> SuitePictures::svg(wstring_view module, PictureKind kind, int id) {
    // ":/MODULE/bitmap/ID.svg" and ":/MODULE/icon/ID.svg", as the pictures folder holds them.
    const QString path = QStringLiteral(":/%1/%2/%3.svg")
                             .arg(QString::fromUtf16(module.data(), static_cast<qsizetype>(module.size())),
                                  kind == PictureKind::bitmap ? QStringLiteral("bitmap") : QStringLiteral("icon"))
                             .arg(id);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace qmx
