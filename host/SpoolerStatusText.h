#pragma once
// Printer and job status bits as a person reads and types them: "PAPER_OUT+OFFLINE", "0x90".
#include <cstdint>
#include <optional>
#include <string>

// A number, or bit names (case ignored, "PRINTER_STATUS_" or "JOB_STATUS_" may lead) joined by
// "+" or ","; nothing when a part is neither.
std::optional<std::uint32_t> parsePrinterStatus(const std::string& text);
std::optional<std::uint32_t> parseJobStatus(const std::string& text);

// "0x00000090 PAPER_OUT+OFFLINE"; a status of 0 reads "0x00000000 (none)".
std::string printerStatusText(std::uint32_t status);
std::string jobStatusText(std::uint32_t status);
