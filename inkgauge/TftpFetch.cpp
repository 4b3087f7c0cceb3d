#include "TftpFetch.h"

#include "platform/ports/Process.h"

int fetchByTftp(const std::string& host, std::uint16_t port, const std::string& remoteFile, const std::string& folder,
                const std::string& localName) {
    // The host (and port) are arguments; the client reads its settings and the transfer from its
    // standard input, as it has no options for them. The default mode (ascii) would change the
    // line ends of a binary file, and the default time-out (25 s) would keep the caller waiting.
    std::vector<std::string> args = {"-m", "binary", host};
    if (port != 0) args.push_back(std::to_string(port));
    qmx::ProcessOptions options;
    options.workingDirectory = folder;
    options.standardInput = "rexmt 1\ntimeout 5\nget " + remoteFile + " " + localName + "\nquit\n";
    options.hidden = true;
    return qmx::ProcessesPort::current().run("tftp", args, options);
}
