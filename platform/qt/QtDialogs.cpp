/*
 * Runs dialog templates and the colour choice modally on Qt, and hands a pending test hook to the
 * one dialog run next.
 */
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/qt/QtDialog.h"

namespace qmx {

std::intptr_t QtDialogs::run(const DialogTemplate& dialog, WindowHandle owner, DialogProc proc, void* param) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !proc) return -1;
    QtDialog window(dialog, static_cast<QWidget*>(owner), std::move(proc), param);
    // The hook is taken out and cleared, so it serves this dialog only; a dialog nested inside it
    // sees none unless the hook is set again.
    return window.runModal(std::exchange(whenShown_, nullptr));
}

bool QtDialogs::chooseColour(WindowHandle owner, std::uint32_t& colour) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    QColorDialog picker(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF), static_cast<QWidget*>(owner));
    // Qt's own dialog: the same on every desktop, and one the test driver can answer.
    picker.setOption(QColorDialog::DontUseNativeDialog);
    // On cancel `colour` is left untouched; on accept it is packed back as 0x00BBGGRR, red in the
    // low byte.
    if (picker.exec() != QDialog::Accepted) return false;
    QColor chosen = picker.selectedColor();
    colour = static_cast<std::uint32_t>(chosen.red() | chosen.green() << 8 | chosen.blue() << 16);
    return true;
}

}  // namespace qmx
