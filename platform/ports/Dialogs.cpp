#include "platform/ports/Dialogs.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Dialogs, Dialogs)

namespace qmx {

std::intptr_t runDialog(const DialogTemplate& dialog, WindowHandle owner, DialogProc proc, void* param) {
    return DialogsPort::current().run(dialog, owner, proc, param);
}

bool chooseColour(WindowHandle owner, std::uint32_t& colour) { return DialogsPort::current().chooseColour(owner, colour); }

}  // namespace qmx
