#pragma once
// The layout of the reports qmx4 prints for a person: headings and aligned label/value rows.
#include <functional>
#include <optional>
#include <string>

void heading(const char* title);
void row(const char* label, const std::u16string& value);
void row(const char* label, bool value);  // "yes" or "no"
// A numeric answer; a text that holds no number is shown as such instead of ending the command:
// as `stored` when the stored text is given, else as "(not a number: WHY)".
void number(const char* label, const std::function<long long()>& read, const std::optional<std::u16string>& stored = {});

// Text from outside (a printer's name, say) as it can be shown on a terminal: control characters
// are written as \xNN, as bytes that are no UTF-8 already are, so none acts on the terminal.
std::u16string shownText(const std::u16string& text);
