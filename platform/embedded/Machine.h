#pragma once
// The machine: the folder that stands for the Windows file system of the suite (ProgramData, the
// users' Documents, System32, Temp) and holds the state of the embedded services.
#include <filesystem>

#include "platform/ports/Export.h"

namespace qmx {

class QMX4_EXPORT Machine {
public:
    // The folder named by QMX4_MACHINE, else a per-user default
    // ($XDG_DATA_HOME/qmx4/machine, else ~/.local/share/qmx4/machine), unless a root was set.
    static std::filesystem::path root();
    // Points the process at another machine (tests, tools); an empty path goes back to the default.
    static void setRoot(const std::filesystem::path& folder);
    // Name of the logged-on user, as it appears in MACHINE/Users/USER.
    static std::string userName();
    // The data a new machine is set up with (schemas, language tables, sample products, presets):
    // QMX4_DATA when set, else found relative to the running program: PREFIX/share/qmx4 for an
    // installed program in PREFIX/bin, the build's data folder for one in the build's bin/.
    static std::filesystem::path dataFolder();
    // The folder that holds the running program (and the suite's other programs beside it).
    static std::filesystem::path programFolder();
};

}  // namespace qmx
