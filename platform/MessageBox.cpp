/*
 * Routes message boxes through the MessageBoxes port: messageBox builds a request and hands it to
 * the current adapter, whose answer is the button pressed. The console adapter prints caption and
 * text on the error stream and answers the box's default button. The recording adapter keeps every
 * request and plays back queued answers.
 */
#include "platform/MessageBox.h"

#include <atomic>
#include <memory>

#include "platform/Console.h"

QMX4_DEFINE_PORT(qmx::MessageBoxes, MessageBoxes)

namespace qmx {

std::unique_ptr<MessageBoxes> MessageBoxes::makeDefault() { return std::make_unique<ConsoleMessageBoxes>(); }

int messageBox(WindowHandle owner, wstring_view text, const char16_t* caption, std::uint32_t flags) {
    // A null caption becomes "Error".
    return MessageBoxPort::current().show({owner, wstring(text), caption ? wstring(caption) : wstring(u"Error"), flags});
}

int defaultButton(std::uint32_t flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

int ConsoleMessageBoxes::show(const MessageBoxRequest& box) {
    printErr(u"%ws: %ws\n", box.caption, box.text);
    return defaultButton(box.flags);
}

int RecordingMessageBoxes::show(const MessageBoxRequest& box) {
    shown.push_back(box);
    // Once the queued answers run out, it answers as the console adapter would.
    if (answers.empty()) return defaultButton(box.flags);
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace qmx
