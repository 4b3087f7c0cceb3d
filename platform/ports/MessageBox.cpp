/*
 * Defines the MessageBoxes port slot; messageBox packs its arguments into a request for the
 * current adapter.
 */
#include "platform/ports/MessageBox.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::MessageBoxes, MessageBoxes)

namespace qmx {

int messageBox(WindowHandle owner, wstring_view text, const char16_t* caption, std::uint32_t flags) {
    return MessageBoxPort::current().show({owner, wstring(text), caption ? wstring(caption) : wstring(u"Error"), flags});
}

int defaultButton(std::uint32_t flags) {
    // Only the button bits count, so MB_YESNO | MB_ICONQUESTION gives IDYES.
    switch (flags & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

}  // namespace qmx
