#include "platform/qt/QtDialogs.h"

#include <QApplication>

#include "platform/qt/QtDialog.h"

namespace qmx {

std::intptr_t QtDialogs::run(const DialogTemplate& dialog, WindowHandle owner, DialogProc proc, void* param) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !proc) return -1;
    QtDialog window(dialog, static_cast<QWidget*>(owner), proc, param);
    return window.runModal(std::exchange(whenShown_, nullptr));
}

}  // namespace qmx
