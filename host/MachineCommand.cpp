// qmx4 machine init | path: sets up the embedded machine so that a new user has a working suite.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Command.h"
#include "paths/Folders.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/embedded/Machine.h"
#include "platform/ports/Text.h"

namespace fs = std::filesystem;

namespace {

// Copies every file below `from` into `to`, replacing installed copies; false on the first failure.
// A symbolic link in the place of a shipped file is replaced, never written through (the machine's
// folders may be writable by other users).
bool install(const fs::path& from, const fs::path& to, const char* what) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return true;
    fs::create_directories(to, ec);
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / fs::relative(it->path(), from, ec);
        if (ec) break;
        std::error_code missing;  // a target not installed yet is no error
        if (fs::is_symlink(fs::symlink_status(target, missing)) && !fs::remove(target, ec)) break;
        if (it->is_directory(ec)) fs::create_directories(target, ec);
        else fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
        if (ec) break;
    }
    if (ec) {
        qmx::printErr("qmx4: cannot install %s into %s: %s\n", what, to.string(), ec.message());
        return false;
    }
    qmx::printOut("  %-14s %s\n", what, to.string());
    return true;
}

fs::path native(const std::u16string& path) { return fs::path(qmx::toUtf8(path)); }

// The maintenance tasks start JobFeeder4.exe from the driver folder: a launcher of the suite's own
// JobFeeder4, so the program keeps finding its libraries wherever the suite is installed.
bool installJobFeeder() {
    fs::path program = qmx::Machine::programFolder() / "JobFeeder4";
    fs::path target = native(folders::driver()) / "JobFeeder4.exe";
    std::string quoted = program.string();
    for (std::size_t at = 0; (at = quoted.find('\'', at)) != std::string::npos; at += 4) quoted.replace(at, 1, "'\\''");
    const std::string launcher = "#!/bin/sh\n# The maintenance program, started by the machine's weekly tasks.\nexec '" + quoted + "' \"$@\"\n";
    // Written beside the target and renamed over it: a launcher that runs meanwhile is never rewritten.
    fs::path copy = target;
    copy += ".new";
    std::error_code ec;
    fs::remove(copy, ec);  // never written through a link left in its place
    ec.clear();
    {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out << launcher;
        out.close();
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    const fs::perms runnable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    if (!ec) fs::permissions(copy, runnable, ec);
    if (!ec) fs::rename(copy, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(copy, ignored);
        qmx::printErr("qmx4: cannot install %s as %s: %s\n", program.string(), target.string(), ec.message());
        return false;
    }
    qmx::printOut("  %-14s %s\n", "JobFeeder4", target.string());
    return true;
}

int init() {
    fs::path data = qmx::Machine::dataFolder();
    std::error_code ec;
    if (!fs::is_directory(data / "driver", ec)) {
        qmx::printErr("qmx4: no suite data in %s (reinstall the suite, or set QMX4_DATA)\n", data.string());
        return 1;
    }
    qmx::printOut("Setting up the machine in %s\n", qmx::Machine::root().string());
    bool ok = install(data / "driver", native(folders::driver()), "driver files");
    ok = ok && installJobFeeder();
    ok = ok && install(data / "products", native(folders::products()), "products");
    if (ok && fs::is_directory(data / "presets", ec)) {
        for (const auto& product : fs::directory_iterator(data / "presets", ec)) {
            std::u16string id = qmx::fromUtf8(product.path().filename().string());
            ok = ok && install(product.path(), native(folders::sharedPresets(id)), "shared presets");
        }
    }
    folders::user();  // the user's Documents folder exists from the start
    if (!ok) return 1;
    qmx::printOut("The machine is ready.\n");
    return 0;
}

int run(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "init") return init();
    if (args.size() == 1 && args[0] == "path") {
        qmx::printOut("%s\n", qmx::Machine::root().string());
        return 0;
    }
    // The user's own folder of the machine, as the suite names it (scripts need not guess the name).
    if (args.size() == 2 && args[0] == "path" && args[1] == "--documents") {
        qmx::printOut(u"%s\n", qmx::FilesPort::current().knownFolder(qmx::KnownFolder::documents, true));
        return 0;
    }
    return usageError("machine");
}

RegisterCommand reg({"machine", "init | path [--documents]",
                     "set up the embedded machine, or show where it is (or the current user's Documents folder in it)", run});

}  // namespace
