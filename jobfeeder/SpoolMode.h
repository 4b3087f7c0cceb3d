#pragma once
#include <vector>

#include "platform/ports/Text.h"

// Sends each file to the printer as a raw print job of its own, one thread per file, and answers
// the exit code: 1 when the printer or one of its printing jobs is in an error state (nothing is
// sent), 0 once every job thread has ended, -1 when the command line cannot be carried out whole
// (more files than one run holds, a path or printer name too long for its job record; a line on
// standard error says which, and nothing is sent).
int runSpoolMode(const qmx::wstring& printerName, const std::vector<qmx::wstring>& filePaths);
