#pragma once
// The dialog port's Qt adapter: each template becomes a QtDialog, run modally.
#include <functional>

#include "platform/ports/Dialogs.h"

namespace qmx {

class QtDialog;

class QMX4_EXPORT QtDialogs : public Dialogs {
public:
    std::intptr_t run(const DialogTemplate& dialog, WindowHandle owner, DialogProc proc, void* param) override;
    // Qt's colour dialog.
    bool chooseColour(WindowHandle owner, std::uint32_t& colour) override;

    // Called once the next dialog is shown, inside its modal loop (the test driver's way in).
    void whenNextShown(std::function<void(QtDialog&)> action) { whenShown_ = std::move(action); }

private:
    std::function<void(QtDialog&)> whenShown_;
};

}  // namespace qmx
