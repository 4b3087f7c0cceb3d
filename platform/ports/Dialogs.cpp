/*
 * Passes modal dialogs and the colour picker to the current Dialogs adapter, and keeps
 * one-at-a-time templates from opening twice. While such a dialog runs, a process-wide list
 * guarded by a mutex holds its module, id and name.
 */
#include "platform/ports/Dialogs.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <tuple>
#include <vector>

QMX4_DEFINE_PORT(qmx::Dialogs, Dialogs)

namespace qmx {

namespace {

// The kinds of dialog (module and resource) marked one-at-a-time that are open in the process.
class OpenKinds {
public:
    using Kind = std::tuple<wstring, int, wstring>;

    // The check and the insertion happen under one lock, so two threads opening the same kind
    // cannot both get in.
    bool enter(const Kind& kind) {
        std::lock_guard lock(mutex_);
        if (std::find(open_.begin(), open_.end(), kind) != open_.end()) return false;
        open_.push_back(kind);
        return true;
    }
    void leave(const Kind& kind) {
        std::lock_guard lock(mutex_);
        open_.erase(std::find(open_.begin(), open_.end(), kind));
    }

private:
    std::mutex mutex_;
    std::vector<Kind> open_;
};

OpenKinds& openKinds() {
    static OpenKinds kinds;
    return kinds;
}

}  // namespace

std::intptr_t runDialog(const DialogTemplate& dialog, WindowHandle owner, DialogProc proc, void* param) {
    if (!dialog.oneAtATime) return DialogsPort::current().run(dialog, owner, std::move(proc), param);
    const OpenKinds::Kind kind{dialog.module, dialog.id, dialog.name};
    // A second opening of the same kind never reaches the adapter and answers -1, the value the
    // adapter gives for a dialog it cannot show.
    if (!openKinds().enter(kind)) return -1;
    std::intptr_t result = DialogsPort::current().run(dialog, owner, std::move(proc), param);
    openKinds().leave(kind);
    return result;
}

bool chooseColour(WindowHandle owner, std::uint32_t& colour) { return DialogsPort::current().chooseColour(owner, colour); }

}  // namespace qmx
