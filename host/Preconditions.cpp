#include "Preconditions.h"

#include <filesystem>
#include <system_error>

#include "paths/Folders.h"
#include "platform/embedded/Machine.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"

namespace fs = std::filesystem;

bool machineReady() {
    std::error_code ec;
    // The language schema is the first file `machine init` installs and every table needs.
    if (fs::is_regular_file(qmx::toUtf8(folders::driver()) + "ovlang.xsd", ec)) return true;
    qmx::printErr("qmx4: the machine in %s is not set up yet: run `qmx4 machine init`\n", qmx::Machine::root().string());
    return false;
}

bool fileThere(const std::string& argument) {
    std::error_code ec;
    if (fs::exists(argument, ec)) return true;
    qmx::printErr("qmx4: %s: no such file\n", argument);
    return false;
}
