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
