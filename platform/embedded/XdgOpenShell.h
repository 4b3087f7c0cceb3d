#pragma once
#include "platform/ports/Shell.h"

namespace qmx {

// The desktop's opener: "open" on a web address starts xdg-open with the address as its one
// argument (an argument vector, never a shell command line) and does not wait for the browser.
// Anything but "open" on an http or https address is refused.
class QMX4_EXPORT XdgOpenShell : public Shell {
public:
    std::intptr_t shellExecute(WindowHandle owner, wstring_view operation, wstring_view file, wstring_view parameters,
                               wstring_view directory, int showCommand) override;
};

}  // namespace qmx
