#include "platform/embedded/XdgOpenShell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/ports/Console.h"

extern char** environ;

namespace qmx {

std::intptr_t XdgOpenShell::shellExecute(WindowHandle, wstring_view operation, wstring_view file, wstring_view,
                                         wstring_view, int) {
    if (operation != u"open" || !isWebAddress(file)) {
        printErr(u"Refused to open \"%ws\": not an http or https address\n", file);
        return SE_ERR_ACCESSDENIED;
    }
    std::string program = "xdg-open";
    std::string address = toUtf8(file);
    char* argv[] = {program.data(), address.data(), nullptr};
    std::fflush(stdout);  // our own lines before the opener's
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        printErr("Cannot start xdg-open: %s\n", std::strerror(error));
        return SE_ERR_NOASSOC;
    }
    // Like the shell, answer at once; the opener is reaped when it ends so it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return 42;
}

}  // namespace qmx
