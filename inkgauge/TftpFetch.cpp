#include "TftpFetch.h"

#include "platform/ports/Process.h"

bool fetchByTftp(const std::string& host, std::uint16_t port, const std::string& remoteFile, const std::string& folder,
                 const std::string& localName, std::uint32_t timeLimit, unsigned long long largestFile) {
    // The host (and port) are arguments; the client reads its settings and the transfer from its
    // standard input, as it has no options for them. The default mode (ascii) would change the
    // line ends of a binary file, and the default time-out (25 s) would keep the caller waiting.
    // In verbose mode the client says "Received N bytes" once the last block has come.
    std::vector<std::string> args = {"-m", "binary", host};
    if (port != 0) args.push_back(std::to_string(port));
    qmx::ProcessOptions options;
    options.workingDirectory = folder;
    options.standardInput = "verbose\nrexmt 1\ntimeout 5\nget " + remoteFile + " " + localName + "\nquit\n";
    options.hidden = true;
    options.timeLimit = timeLimit;
    options.largestFile = largestFile;
    std::string said;
    options.output = &said;
    if (qmx::ProcessesPort::current().run("tftp", args, options) != 0) return false;
    // An error from the server or a time-out after some blocks still ends with "Received".
    return said.find("\nReceived ") != std::string::npos && said.find("Error code") == std::string::npos &&
           said.find("timed out") == std::string::npos;
}
