/*
 * Shows a box as "CAPTION: TEXT" on standard error and returns its flags' default button.
 */
#include "platform/embedded/ConsoleMessageBoxes.h"

#include "platform/ports/Console.h"

namespace qmx {

int ConsoleMessageBoxes::show(const MessageBoxRequest& box) {
    printErr(u"%ws: %ws\n", box.caption, box.text);
    return defaultButton(box.flags);
}

}  // namespace qmx
