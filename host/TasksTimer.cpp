/*
 * Installs, shows or removes a pair of systemd user units: a timer that fires at the start of each
 * minute, and a oneshot service that launches "qmx4 tasks run-due" for the current machine folder
 * through systemd-run. tasksTimer checks the words after "timer" and calls install, remove or
 * show. All three find the files through unitFolder, so each step works on the same folder.
 * install writes the service file, then the timer, then reloads and enables the timer unless
 * --files-only is given. remove disables the timer before deleting both files and reloads only
 * when the disable succeeded.
 */
#include "TasksTimer.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "Command.h"
#include "platform/embedded/Machine.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Process.h"
#include "platform/ports/Text.h"

namespace {

using namespace qmx;
namespace fs = std::filesystem;

const char* const timerName = "qmx4-tasks.timer";

// Where systemd looks for the user's own units.
fs::path unitFolder() {
    // XDG_CONFIG_HOME is used only when it is an absolute path; an empty or relative value falls
    // back to HOME. Without HOME, the path is the relative ".config/systemd/user".
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') return fs::path(config) / "systemd/user";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".config/systemd/user";
}

// Text in a unit file: "%" would start a specifier. `quoted` makes one word of a command line, where
// "$" would start a variable and blanks part words.
std::string unitText(const std::string& text, bool quoted) {
    // "%" is doubled everywhere. When quoted, "$" is doubled, quote and backslash get a backslash,
    // and the result is wrapped in quotes. For example, /m/50%$x quoted becomes "/m/50%%$$x" in
    // its quotes.
    std::string out;
    for (char c : text) {
        if (c == '%') out += "%%";
        else if (quoted && c == '$') out += "$$";
        else if (quoted && (c == '"' || c == '\\')) out += std::string("\\") + c;
        else out += c;
    }
    return quoted ? "\"" + out + "\"" : out;
}

std::optional<fs::path> systemdRun() {
    // Only these two fixed paths are checked; PATH is not searched.
    for (const char* p : {"/usr/bin/systemd-run", "/bin/systemd-run"})
        if (FilesPort::current().fileExists(fromUtf8(p))) return fs::path(p);
    return std::nullopt;
}

bool systemctl(const std::vector<std::string>& args) {
    // Every call goes to the user's own systemd manager, and only exit status 0 counts as success.
    std::vector<std::string> all{"--user"};
    all.insert(all.end(), args.begin(), args.end());
    return ProcessesPort::current().run("systemctl", all) == 0;
}

int install(bool filesOnly) {
    std::error_code ec;
    // The folder is made absolute, since a relative path in a unit would not be read from this
    // working directory.
    const fs::path machine = fs::absolute(Machine::root(), ec);
    if (ec || !fs::is_directory(machine, ec)) {
        printErr("qmx4: the machine folder %s does not exist: set it up with qmx4 machine init first\n", Machine::root().string());
        return 1;
    }
    const std::string program = (Machine::programFolder() / "qmx4").string();
    // A line break in either path would end the unit line and begin another, so such paths are
    // refused.
    if (machine.string().find_first_of("\r\n") != std::string::npos || program.find_first_of("\r\n") != std::string::npos) {
        printErr("qmx4: a unit file cannot name a folder with a line break in its name (%s)\n", machine.string());
        return 1;
    }
    auto runner = systemdRun();
    if (!runner) {
        printErr("qmx4: systemd-run was not found: this machine does not run systemd; run the rounds from cron "
                 "(see the README's crontab line)\n");
        return 1;
    }
    // Each round becomes a unit of its own (systemd-run): a task that runs for hours holds up no
    // later round, as systemd starts no unit while it still runs.
    const std::string service =
        "# Made by qmx4 tasks timer install: one round of the maintenance tasks of a QMX4 machine.\n"
        "[Unit]\n"
        "Description=QMX4 maintenance tasks of " + unitText(machine.string(), false) + "\n\n"
        "[Service]\n"
        "Type=oneshot\n"
        "ExecStart=" + runner->string() + " --user --collect --quiet " +
        unitText("--setenv=QMX4_MACHINE=" + machine.string(), true) + " " + unitText(program, true) + " tasks run-due\n";
    // OnCalendar matches second 00 of every minute. AccuracySec=1s keeps each firing near that
    // second rather than anywhere within systemd's default one-minute window.
    // WantedBy=timers.target is what enable links the timer to.
    const std::string timer =
        "# Made by qmx4 tasks timer install: the scheduler's round every minute.\n"
        "[Unit]\n"
        "Description=Every minute: QMX4 maintenance tasks of " + unitText(machine.string(), false) + "\n\n"
        "[Timer]\n"
        "OnCalendar=*-*-* *:*:00\n"
        "AccuracySec=1s\n\n"
        "[Install]\n"
        "WantedBy=timers.target\n";

    const fs::path folder = unitFolder();
    fs::create_directories(folder, ec);
    // The service file is written before the timer that starts it. A failed write stops with 1 and
    // leaves any file already written in place.
    for (const auto& [name, text] : {std::pair{"qmx4-tasks.service", service}, std::pair{timerName, timer}}) {
        if (!FilesPort::current().writeFileAtomic(fromUtf8((folder / name).string()), text)) {
            printErr("qmx4: cannot write %s\n", (folder / name).string());
            return 1;
        }
        printOut("Wrote %s\n", (folder / name).string());
    }
    if (filesOnly) return 0;
    // daemon-reload comes first, so systemd reads the new files before enable starts the timer.
    if (!systemctl({"daemon-reload"}) || !systemctl({"enable", "--now", timerName})) {
        printErr("qmx4: the timer's files are written, but systemctl --user could not start the timer (no user session "
                 "here?): in your session, run systemctl --user daemon-reload && systemctl --user enable --now %s\n",
                 timerName);
        return 1;
    }
    printOut("The timer runs qmx4 tasks run-due for %s every minute while you are logged in "
             "(loginctl enable-linger keeps it running when you are not)\n",
             machine.string());
    return 0;
}

int remove(bool filesOnly) {
    const fs::path folder = unitFolder();
    bool stopped = false;
    // The timer is disabled only when its file exists and systemctl is allowed. A failed disable
    // warns but does not stop the removal.
    if (!filesOnly && FilesPort::current().fileExists(fromUtf8((folder / timerName).string()))) {
        stopped = systemctl({"disable", "--now", timerName});
        if (!stopped) printErr("qmx4: systemctl --user could not stop the timer; its files are removed all the same\n");
    }
    bool removed = false;
    for (const char* name : {"qmx4-tasks.service", timerName}) {
        const wstring file = fromUtf8((folder / name).string());
        if (!FilesPort::current().fileExists(file)) continue;
        if (!FilesPort::current().deleteFile(file)) {
            printErr("qmx4: cannot remove %s\n", toUtf8(file));
            return 1;
        }
        printOut("Removed %s\n", toUtf8(file));
        removed = true;
    }
    // Returns 1 when neither file was there to remove.
    if (!removed) {
        printErr("qmx4: no timer is installed in %s\n", folder.string());
        return 1;
    }
    // The reload runs only after a successful disable; with --files-only systemctl is never
    // called.
    if (stopped) systemctl({"daemon-reload"});
    return 0;
}

int show() {
    const fs::path folder = unitFolder();
    bool any = false;
    for (const char* name : {"qmx4-tasks.service", timerName}) {
        auto text = FilesPort::current().readFile(fromUtf8((folder / name).string()));
        // A file that cannot be read is skipped like a missing one.
        if (!text) continue;
        printOut("%s:\n%s\n", (folder / name).string(), *text);
        any = true;
    }
    if (!any) {
        printOut("No timer is installed in %s (qmx4 tasks timer install)\n", folder.string());
        return 1;
    }
    return 0;
}

}  // namespace

int tasksTimer(const std::vector<std::string>& args) {
    // At most one word may follow the action, and it must be --files-only. show takes no option,
    // so "show --files-only" gets the usage text, while "install --files-only" and "remove
    // --files-only" are accepted.
    const bool filesOnly = args.size() == 2 && args[1] == "--files-only";
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !filesOnly)) return usageError("tasks");
    if (args[0] == "install") return install(filesOnly);
    if (args[0] == "remove") return remove(filesOnly);
    if (args[0] == "show" && args.size() == 1) return show();
    return usageError("tasks");
}
