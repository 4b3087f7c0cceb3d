#include "platform/qt/QtUserInterface.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <cstdlib>

#include "platform/ports/Diagnostics.h"

namespace qmx {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The fonts the suite's templates and drawings name, mapped to metric-compatible ones a Linux desktop has.
void substituteTemplateFonts() {
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    for (const char* name : {"Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif"})
        QFont::insertSubstitutions(QString::fromLatin1(name), sans);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    // Charts and palette sheets are lettered in Times New Roman.
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")});
}

// Qt's own warnings (a missing runtime folder, a font it substitutes, ...) are a library's
// diagnostics: they go where the program sends the suite's diagnostic lines.
void toDiagnostics(QtMsgType type, const QMessageLogContext&, const QString& message) {
    diagErr("%s\n", message.toStdString());
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

bool QtUserInterface::desktopAvailable() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"); }

QtUserInterface::QtUserInterface(Screen screen) : dialogsSlot_(dialogs_), boxesSlot_(boxes_), drawingSlot_(drawing_) {
    qInstallMessageHandler(toDiagnostics);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (screen == Screen::offscreen) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt keeps references to these for the application's lifetime.
        static int argc = 1;
        static char name[] = "qmx4";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
    }
    // One look on every machine, whatever desktop theme is there.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    substituteTemplateFonts();
}

QtUserInterface::~QtUserInterface() {
    application_.reset();
    qInstallMessageHandler(nullptr);
}

}  // namespace qmx
