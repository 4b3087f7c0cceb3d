#pragma once
#include <vector>

#include "platform/ports/Text.h"

// Exit codes of spool mode.
inline constexpr int spoolExitSent = 0;          // every job handed to the spooler
inline constexpr int spoolExitPrinterError = 1;  // printer or a printing job in an error state
inline constexpr int spoolExitJobFailed = 2;     // a job could not be started or not written whole
inline constexpr int spoolExitRefused = -1;      // the command line cannot be carried out whole

// Sends each file to the printer as a raw print job of its own, one thread per file, and answers
// the exit code: spoolExitPrinterError when the printer or one of its printing jobs is in an error
// state (nothing is sent); spoolExitJobFailed, after a line on standard error for each, when a job
// could not be started or its data did not all reach the spooler; spoolExitRefused when the
// command line cannot be carried out whole (more files than one run holds, a path or printer name
// too long for its job record; a line on standard error says which, and nothing is sent); else
// spoolExitSent. With `tell`, a line on standard error also says which files were skipped and why,
// that the printer is unknown, or which state stopped the run.
int runSpoolMode(const qmx::wstring& printerName, const std::vector<qmx::wstring>& filePaths, bool tell = false);
