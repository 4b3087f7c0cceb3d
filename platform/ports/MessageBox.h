#pragma once
// Message-box port: the boxes every module shows to the user. Flags and results keep the values of
// the Windows message box, so texts and tests read the same as they always did.
#include <cstdint>

#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

// A window of the user-interface port; null means no owner (the desktop).
using WindowHandle = void*;

// Buttons (the low four bits).
constexpr std::uint32_t MB_OK = 0x00000000;
constexpr std::uint32_t MB_OKCANCEL = 0x00000001;
constexpr std::uint32_t MB_ABORTRETRYIGNORE = 0x00000002;
constexpr std::uint32_t MB_YESNOCANCEL = 0x00000003;
constexpr std::uint32_t MB_YESNO = 0x00000004;
constexpr std::uint32_t MB_RETRYCANCEL = 0x00000005;
constexpr std::uint32_t MB_TYPEMASK = 0x0000000F;
// Icons.
constexpr std::uint32_t MB_ICONERROR = 0x00000010;  // also MB_ICONHAND, MB_ICONSTOP
constexpr std::uint32_t MB_ICONQUESTION = 0x00000020;
constexpr std::uint32_t MB_ICONWARNING = 0x00000030;  // also MB_ICONEXCLAMATION
constexpr std::uint32_t MB_ICONINFORMATION = 0x00000040;  // also MB_ICONASTERISK
constexpr std::uint32_t MB_ICONMASK = 0x000000F0;
// Modality and placement.
constexpr std::uint32_t MB_SYSTEMMODAL = 0x00001000;
constexpr std::uint32_t MB_TASKMODAL = 0x00002000;
constexpr std::uint32_t MB_SETFOREGROUND = 0x00010000;
constexpr std::uint32_t MB_TOPMOST = 0x00040000;

// Results: the button that closed the box.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// One box as the caller asked for it.
struct MessageBoxRequest {
    WindowHandle owner = nullptr;
    wstring text;
    wstring caption;
    std::uint32_t flags = MB_OK;
};

class QMX4_EXPORT MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and answers the button that closed it (IDOK ...).
    virtual int show(const MessageBoxRequest& box) = 0;
};

using MessageBoxPort = PortSlot<MessageBoxes>;

// Shows a box through the current adapter. A null caption gives the platform's own title, "Error".
QMX4_EXPORT int messageBox(WindowHandle owner, wstring_view text, const char16_t* caption, std::uint32_t flags);

// The button a box answers when nobody chooses: its first (default) button.
QMX4_EXPORT int defaultButton(std::uint32_t flags);

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::MessageBoxes)
