#pragma once
// How CUPS' printer and job states read as the spooler port's status bits: each mapping is one
// table in CupsStatus.cpp.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports/Export.h"
#include "platform/ports/Text.h"

namespace qmx {

// printer-state (3 idle, 4 processing, 5 stopped) and printer-state-reasons → PRINTER_STATUS_* bits.
QMX4_EXPORT std::uint32_t printerStatusOf(int printerState, const std::vector<std::string>& reasons);
// job-state (3 pending … 9 completed) and job-state-reasons → JOB_STATUS_* bits.
QMX4_EXPORT std::uint32_t jobStatusOf(int jobState, const std::vector<std::string>& reasons);
// The host of a device URI whose scheme reaches a printer over the network (socket, ipp, ipps,
// lpd); empty for any other device.
QMX4_EXPORT wstring networkHostOf(std::string_view deviceUri);

}  // namespace qmx
