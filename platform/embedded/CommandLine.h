#pragma once
// The platform's command-line rules: how a started program's run-time library splits the text
// after the program name into its arguments.
#include <vector>

#include "platform/ports/Text.h"
#include "platform/ports/Export.h"

namespace qmx {

// Blanks and tabs separate arguments outside double quotes; a double quote opens or closes a quoted
// part, and inside one two double quotes stand for one. Backslashes are taken as they are, except
// before a double quote: 2n of them then give n and the quote keeps its meaning, 2n + 1 give n
// and a literal quote. An empty quoted part is an empty argument.
QMX4_EXPORT std::vector<wstring> splitCommandLine(wstring_view text);

}  // namespace qmx
