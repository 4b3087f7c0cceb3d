/*
 * Shows a platform-style message box with Qt. The flag bits choose the icon and the button set,
 * and the Qt button pressed is mapped back to the platform's result code.
 */
#include "platform/qt/QtMessageBoxes.h"

#include <QMessageBox>
#include <utility>
#include <vector>

namespace qmx {

namespace {

QString qs(const wstring& text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

QMessageBox::Icon iconOf(std::uint32_t flags) {
    // Only the icon bits count; any other value, none included, gives no icon.
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The buttons of a box type, in the platform's order, with the result each answers.
std::vector<std::pair<QMessageBox::StandardButton, int>> buttonsOf(std::uint32_t flags) {
    // Any type not listed falls back to a single OK.
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

}  // namespace

int QtMessageBoxes::show(const MessageBoxRequest& request) {
    auto buttons = buttonsOf(request.flags);
    QMessageBox box(iconOf(request.flags), qs(request.caption), qs(request.text), QMessageBox::NoButton,
                    static_cast<QWidget*>(request.owner));
    for (auto [button, result] : buttons) box.addButton(button);
    // The first button of the set is the default, for example Yes for MB_YESNOCANCEL.
    box.setDefaultButton(buttons.front().first);
    if (request.flags & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // exec returns the StandardButton pressed, which is looked up in the set to get its result:
    // QMessageBox::No answers IDNO.
    int chosen = box.exec();
    for (auto [button, result] : buttons)
        if (button == chosen) return result;
    // Closed without a button (the close box, Esc): the platform answers cancel where there is one.
    for (auto [button, result] : buttons)
        if (result == IDCANCEL) return IDCANCEL;
    // A set without Cancel, such as MB_YESNO, gets whatever defaultButton gives for the flags.
    return defaultButton(request.flags);
}

}  // namespace qmx
