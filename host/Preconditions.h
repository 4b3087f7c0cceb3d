#pragma once
// Checks a command makes before it starts, each with a plain line on standard error when it fails.
#include <initializer_list>
#include <optional>
#include <string>

// Whether the machine has been set up (its schemas and language tables are installed); else says
// to run `qmx4 machine init`.
bool machineReady();

// Whether a file named on the command line is there; else says "no such file".
bool fileThere(const std::string& argument);

// Whether every one of the arguments that name files names one; else says that an empty argument
// names no file (the command then answers 2, as for any bad argument).
bool filesNamed(std::initializer_list<std::string> arguments);

// A file named on the command line as a full path from the current folder; none after a line on
// standard error when the argument is empty or the current folder cannot be had.
std::optional<std::u16string> absolutePath(const std::string& argument);

// Whether a name can be kept in a preset file: XML holds no control characters but tab, line feed
// and carriage return, and neither U+FFFE nor U+FFFF. Else says which character it cannot hold.
bool storableName(const std::u16string& name);
