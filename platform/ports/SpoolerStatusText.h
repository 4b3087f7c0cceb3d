#pragma once
// Printer and job status bits by the spooler's names, as a person reads and types them
// ("PAPER_OUT+OFFLINE"): one table for every program that shows or takes a status.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ports/Export.h"

namespace qmx {

// Bit names (case ignored, "PRINTER_STATUS_" or "JOB_STATUS_" may lead) joined by "+" or ",";
// nothing when a part is no name.
QMX4_EXPORT std::optional<std::uint32_t> printerStatusFromNames(std::string_view text);
QMX4_EXPORT std::optional<std::uint32_t> jobStatusFromNames(std::string_view text);

// "0x00000090 PAPER_OUT+OFFLINE"; a status of 0 reads "0x00000000 (none)".
QMX4_EXPORT std::string printerStatusText(std::uint32_t status);
QMX4_EXPORT std::string jobStatusText(std::uint32_t status);

}  // namespace qmx
