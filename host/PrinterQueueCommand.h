#pragma once
// qmx4 printer: the actions that need the spooler only (list, status, jobs, job, data) are in the
// program itself, so they start without the catalogue; add, remove and preset are in the commands
// plugin (PrinterCommand.cpp), whose full command takes the others from here.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ports/SpoolerAdmin.h"

inline constexpr const char* printerArguments = "ACTION [ARGUMENTS...]";
inline constexpr const char* printerSummary = "the embedded machine's printers and queues";

// Runs a spooler-only action; Command::inPlugin for add, remove and preset, the usage for the rest.
int runPrinterQueueAction(const std::vector<std::string>& args);

// Prints the usage of every action; the exit code for bad arguments.
int printerUsage();

// Tells what a change of the spooler came to; the exit code.
int reportSpoolerChange(qmx::SpoolerChange change, const std::u16string& printer, std::uint32_t jobId = 0);
