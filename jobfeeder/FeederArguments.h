#pragma once
// JobFeeder4's command line: [-v] PRINTER [FILE...].
#include <optional>
#include <string>
#include <vector>

#include "platform/ports/Text.h"

struct FeederArguments {
    bool tell = false;                // say what happened on standard error (-v, or a terminal)
    bool verbose = false;             // -v: the libraries' diagnostics are shown too
    std::vector<qmx::wstring> words;  // the printer, then the files
};

// Reads the arguments that follow the program's name; `terminal`: standard error is a terminal.
// Answers nothing when they cannot be used, after a line on standard error: the usage (when
// telling) without a printer, the argument's number for text that is not UTF-8.
std::optional<FeederArguments> readFeederArguments(const std::vector<std::string>& args, bool terminal);
