#pragma once
// Checks a command makes before it starts, each with a plain line on standard error when it fails.
#include <string>

// Whether the machine has been set up (its schemas and language tables are installed); else says
// to run `qmx4 machine init`.
bool machineReady();

// Whether a file named on the command line is there; else says "no such file".
bool fileThere(const std::string& argument);
