// qmx4's command line: the input is the argument vector after the program's name, its arguments
// parted by NUL bytes, carried out as qmx4 carries it out, on a machine set up by `qmx4 machine
// init` with the printer "Fuzz Printer" (a VJ1618-CMYK on USB001). The machine is restored to that
// state before every input, so that no command line depends on the ones before it.
//
// Commands write where their arguments say: the working folder is a scratch folder inside the
// machine, and an input naming a path outside it (one that starts with '/' or climbs with "..") is
// not carried out, so the fuzzer never writes over files of this computer. An argument starting
// with "MACHINE/" names a file below the machine (MACHINE/shared.ovpreset.xml is a shared preset,
// copied into the user's own presets as "Fuzz Preset"), so that the seeds can name files wherever
// the machine is made. Without a display the desktop commands (wizard, ink-monitor) say so. The
// systemd timer's files go into the machine too, and a timer command that would ask the user's
// systemd (one without --files-only) is not carried out.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FuzzMachine.h"
#include "platform/gcab/GcabCabinets.h"

namespace fs = std::filesystem;
using qmx::fuzz::FuzzMachine;

namespace {

// The machine as set up, kept beside it (out of reach of the commands) and removed at the end.
struct Template {
    fs::path folder;
    ~Template() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

bool outsideTheMachine(const std::string& arg) {
    return (!arg.empty() && arg[0] == '/') || arg.find("..") != std::string::npos;
}

bool asksSystemd(const std::vector<std::string>& args) {
    auto has = [&](const char* word) { return std::find(args.begin(), args.end(), word) != args.end(); };
    return has("timer") && !has("--files-only");
}

// Puts every file of the machine back as it was after the set-up below.
void restore(const FuzzMachine& machine, const Template& copy) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(machine.root(), ec)) fs::remove_all(entry.path(), ec);
    fs::copy(copy.folder, machine.root(), fs::copy_options::recursive, ec);
}

// Sets the machine up once, as a user would, and keeps a copy of it to restore from.
void setUp(const FuzzMachine& machine, Template& copy) {
    setenv("USER", "fuzz", 1);  // the user's own presets are in MACHINE/Users/fuzz, whoever runs the fuzzer
    setenv("XDG_CONFIG_HOME", (machine.root() / "config").c_str(), 1);
    runCommandLine({"machine", "init"}, [] {});
    runCommandLine({"printer", "add", "Fuzz Printer", "Mutoh VJ-1618 QMX4"}, [] {});
    fs::copy_file(FuzzMachine::sourceData() / "presets/VJ1618-CMYK/default.ovpreset.xml", machine.root() / "shared.ovpreset.xml");
    runCommandLine({"preset-copy", (machine.root() / "shared.ovpreset.xml").string(), "Fuzz Preset"}, [] {});
    fs::create_directories(machine.root() / "work");
    copy.folder = machine.root().string() + "-template";
    fs::copy(machine.root(), copy.folder, fs::copy_options::recursive);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzMachine& machine = FuzzMachine::get();
    static Template copy;
    static qmx::GcabCabinets cabinets;  // qmx4's plugin of commands installs these
    static const bool ready = (qmx::CabinetsPort::install(&cabinets), setUp(machine, copy), true);
    (void)ready;

    // Every NUL parts two arguments, so empty ones come anywhere, last too ("a\0" is "a" and "").
    std::vector<std::string> args;
    std::string_view rest = qmx::fuzz::bytesOf(data, size);
    for (bool more = size > 0; more && args.size() <= 64;) {
        std::size_t nul = rest.find('\0');
        std::string arg(rest.substr(0, nul));
        if (outsideTheMachine(arg)) return -1;  // not kept in the corpus
        if (arg.rfind("MACHINE/", 0) == 0) arg = (machine.root() / arg.substr(8)).string();
        args.push_back(std::move(arg));
        more = nul != std::string_view::npos;
        if (more) rest = rest.substr(nul + 1);
    }
    if (asksSystemd(args)) return -1;
    restore(machine, copy);
    // A command that drew offscreen leaves Qt's platform named; the desktop commands must not see it.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
    // The fuzzer names its corpus folders relative to its own working folder.
    const fs::path fuzzerFolder = fs::current_path();
    fs::current_path(machine.root() / "work");
    runCommandLine(std::move(args), [] {});
    fs::current_path(fuzzerFolder);
    return 0;
}
