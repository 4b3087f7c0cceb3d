#pragma once
// Files a command writes where the user says.
#include <string>
#include <string_view>

// Writes `bytes` to the file the user named (through Files::writeOutputFile: a link is followed, a
// device or FIFO is written into, never replaced); false after a line naming the file and why.
bool writeOutputFile(const std::u16string& path, std::string_view bytes);
