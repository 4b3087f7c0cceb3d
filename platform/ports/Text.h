#pragma once
// Text of the suite: UTF-16 inside (the XML library's own character type), UTF-8 wherever text
// crosses to the operating system (file names, console, process arguments).
#include <string>
#include <string_view>

namespace qmx {

using wstring = std::u16string;
using wstring_view = std::u16string_view;

// Ill-formed input (lone surrogates, invalid UTF-8) is replaced with U+FFFD rather than rejected:
// text from files and printers must never stop a program.
std::string toUtf8(wstring_view text);
wstring fromUtf8(std::string_view text);

// Whether the bytes are well-formed UTF-8 (arguments that are not cannot name a file unchanged).
bool isUtf8(std::string_view text);
// A file name for a person to read: its UTF-8 text, with every byte that is not part of
// well-formed UTF-8 shown as "\xNN", so two different names never look the same.
wstring fileNameText(std::string_view bytes);

// Copies text into a fixed buffer of `capacity` wide characters: at most capacity - 1 code units,
// never ending inside a surrogate pair, always zero-terminated.
void copyToBuffer(char16_t* buffer, std::size_t capacity, wstring_view text);

// The text cut to at most capacity - 1 code units (the rule of a fixed buffer of capacity characters).
wstring cutToBuffer(wstring_view text, std::size_t capacity);

}  // namespace qmx
