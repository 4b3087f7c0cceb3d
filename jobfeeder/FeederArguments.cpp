#include "FeederArguments.h"

#include "platform/ports/Console.h"

std::optional<FeederArguments> readFeederArguments(const std::vector<std::string>& args, bool terminal) {
    // A person at a terminal (or asking with -v) is told what happened; a caller such as the
    // scheduler has the exit code alone.
    FeederArguments read;
    read.tell = terminal;
    std::size_t first = 0;
    if (!args.empty() && args[0] == "-v") {
        read.tell = read.verbose = true;
        ++first;
    }
    if (args.size() <= first) {
        if (read.tell) qmx::printErr("usage: JobFeeder4 [-v] PRINTER FILE...  (PRINTER alone: its maintenance schedule)\n");
        return std::nullopt;
    }
    for (std::size_t i = first; i < args.size(); ++i) {
        // Text that is not UTF-8 cannot reach the spooler, or name the file, unchanged.
        if (!qmx::isUtf8(args[i])) {
            qmx::printErr("JobFeeder4: argument %i is not UTF-8 text; nothing was sent\n", static_cast<int>(i + 1));
            return std::nullopt;
        }
        read.words.push_back(qmx::fromUtf8(args[i]));
    }
    return read;
}
