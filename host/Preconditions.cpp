#include "Preconditions.h"

#include "paths/Folders.h"
#include "platform/embedded/Machine.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Text.h"

bool machineReady() {
    // The language schema is the first file `machine init` installs and every table needs.
    if (qmx::FilesPort::current().openRegularFile(folders::driver() + u"ovlang.xsd")) return true;
    qmx::printErr("qmx4: the machine in %s is not set up yet: run `qmx4 machine init`\n", qmx::Machine::root().string());
    return false;
}

bool fileThere(const std::string& argument) {
    if (qmx::FilesPort::current().fileExists(qmx::fromUtf8(argument))) return true;
    qmx::printErr("qmx4: %s: no such file\n", argument);
    return false;
}
