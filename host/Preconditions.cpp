/*
 * These are the checks that commands make before they touch a file or the machine. Each one
 * answers false or nullopt only after writing its own line on standard error, so a caller just
 * returns its exit code. fileThere and absolutePath call filesNamed first, so an empty argument is
 * reported as empty rather than as a missing file.
 */
#include "Preconditions.h"

#include <filesystem>
#include <system_error>

#include "Report.h"
#include "paths/Folders.h"
#include "platform/embedded/Machine.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Text.h"

namespace fs = std::filesystem;

bool machineReady() {
    // The language schema is the first file `machine init` installs and every table needs.
    if (qmx::FilesPort::current().openRegularFile(folders::driver() + u"ovlang.xsd")) return true;
    qmx::printErr("qmx4: the machine in %s is not set up yet: run `qmx4 machine init`\n", qmx::Machine::root().string());
    return false;
}

bool fileThere(const std::string& argument) {
    if (!filesNamed({argument})) return false;
    if (qmx::FilesPort::current().fileExists(qmx::fromUtf8(argument))) return true;
    qmx::printErr("qmx4: %s: no such file\n", argument);
    return false;
}

bool filesNamed(std::initializer_list<std::string> arguments) {
    for (const std::string& argument : arguments) {
        if (!argument.empty()) continue;
        qmx::printErr("qmx4: an empty argument names no file: give the file's name\n");
        return false;
    }
    return true;
}

std::optional<std::u16string> absolutePath(const std::string& argument) {
    if (!filesNamed({argument})) return std::nullopt;
    std::error_code ec;
    // fs::absolute only joins a relative argument to the current folder and does not look at the
    // file, so an output path that does not exist yet still resolves.
    fs::path path = fs::absolute(argument, ec);
    if (!ec) return qmx::fromUtf8(path.string());
    qmx::printErr("qmx4: %s cannot be found from the current folder (%s)\n", argument, ec.message());
    return std::nullopt;
}

bool storableName(const std::u16string& name) {
    for (char16_t c : name) {
        // At or above U+0020 everything passes except the two noncharacters, and below it only
        // tab, line feed and carriage return pass. For example, U+0007 fails and is named as
        // U+0007 in the message.
        if ((c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && c != 0xFFFE && c != 0xFFFF) continue;
        qmx::printErr(u"qmx4: the name \"%ws\" holds U+%04X, which a preset file (XML) cannot store: choose a name "
                      u"without it\n",
                      shownText(name), static_cast<unsigned>(c));
        return false;
    }
    return true;
}
