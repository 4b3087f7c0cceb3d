/*
 * Splits a command line into arguments in a single pass. Two flags are kept: whether an argument
 * has begun and whether the scan is inside quotes. Blanks, backslash runs and quotes each take
 * their own branch, and every branch moves the index on by itself.
 */
#include "platform/embedded/CommandLine.h"

namespace qmx {

std::vector<wstring> splitCommandLine(wstring_view text) {
    std::vector<wstring> args;
    wstring current;
    bool inArgument = false, quoted = false;
    for (std::size_t i = 0; i < text.size();) {
        char16_t c = text[i];
        // Runs of blanks end at most one argument; leading and trailing blanks give none.
        if (!quoted && (c == u' ' || c == u'\t')) {
            if (inArgument) args.push_back(std::move(current));
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        // Any quote also sets this flag, so `""` yields an empty argument.
        inArgument = true;
        if (c == u'\\') {
            std::size_t run = 0;
            while (i < text.size() && text[i] == u'\\') ++run, ++i;
            if (i < text.size() && text[i] == u'"') {
                current.append(run / 2, u'\\');
                if (run % 2 == 1) {
                    current += u'"';
                    ++i;
                }
            } else {
                current.append(run, u'\\');
            }
            continue;
        }
        if (c == u'"') {
            // Inside quotes, `"a""b"` gives `a"b`.
            if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
                current += u'"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    // An argument still inside quotes at the end is kept as it stands.
    if (inArgument) args.push_back(std::move(current));
    return args;
}

}  // namespace qmx
