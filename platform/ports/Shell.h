#pragma once
// Shell port: hands a document or address to the program the desktop associates with it (what
// ShellExecuteW does). The suite only ever opens web addresses, and only through openWebAddress.
#include <cstdint>

#include "platform/ports/MessageBox.h"
#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

// Show commands (nShowCmd).
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// Results at most 32 are errors.
constexpr std::intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr std::intptr_t SE_ERR_NOASSOC = 31;

class QMX4_EXPORT Shell {
public:
    virtual ~Shell() = default;
    // Performs `operation` ("open") on `file` with the parameters, in the folder; answers a value
    // above 32 when it was handed on, else an error code.
    virtual std::intptr_t shellExecute(WindowHandle owner, wstring_view operation, wstring_view file,
                                       wstring_view parameters, wstring_view directory, int showCommand) = 0;
};

using ShellPort = PortSlot<Shell>;

// Whether the text is an http or https address (scheme in any letter case, something after "//",
// no blank or control character), the only kind of text the suite lets the shell open: a product
// file can never make it run a program or open a local file.
QMX4_EXPORT bool isWebAddress(wstring_view text);

// "open" on the address with no parameters, no folder and `showCommand`, through the current
// adapter. Any other text is refused with a line on standard error and SE_ERR_ACCESSDENIED.
QMX4_EXPORT std::intptr_t openWebAddress(WindowHandle owner, wstring_view address, int showCommand = SW_SHOW);

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Shell)
