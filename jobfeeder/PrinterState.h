#pragma once
#include <cstdint>

#include "platform/ports/Spooler.h"
#include "platform/ports/Text.h"

// A printer in any of these states takes no maintenance job.
inline constexpr std::uint32_t printerErrorMask =
    qmx::PRINTER_STATUS_ERROR | qmx::PRINTER_STATUS_PAPER_JAM | qmx::PRINTER_STATUS_PAPER_OUT |
    qmx::PRINTER_STATUS_PAPER_PROBLEM | qmx::PRINTER_STATUS_OFFLINE | qmx::PRINTER_STATUS_OUTPUT_BIN_FULL |
    qmx::PRINTER_STATUS_NOT_AVAILABLE | qmx::PRINTER_STATUS_NO_TONER | qmx::PRINTER_STATUS_OUT_OF_MEMORY |
    qmx::PRINTER_STATUS_DOOR_OPEN;
static_assert(printerErrorMask == 0x6418DA);

// A printing job with any of these states has failed.
inline constexpr std::uint32_t jobErrorMask =
    qmx::JOB_STATUS_ERROR | qmx::JOB_STATUS_OFFLINE | qmx::JOB_STATUS_PAPEROUT | qmx::JOB_STATUS_BLOCKED_DEVQ;
static_assert(jobErrorMask == 0x262);

// True when the printer or one of its printing jobs is in an error state. A printer that cannot
// be opened or queried counts as not in error. `state`, when given, gets the state that is in error
// ("printer status 0x00000010 PAPER_OUT", "job 7 status 0x00000012 ERROR+PRINTING").
bool isPrinterInError(qmx::wstring_view printerName, qmx::wstring* state = nullptr);
