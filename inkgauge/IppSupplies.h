#pragma once
// What an IPP printer's answer says about its supplies, read as inks and a waste collector: from
// marker-levels/names/colors/types where the printer (or the CUPS queue) sends them, else from
// printer-supply and printer-supply-description. Levels are percent, or one of the codes below.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports/Export.h"

namespace qmx {
struct IppPrinterAttributes;
}

namespace ipp_level {
constexpr std::int32_t unknown = -1;        // the printer gives no level
constexpr std::int32_t notKnown = -2;       // the printer says it does not know
constexpr std::int32_t someRemaining = -3;  // not empty, how much is not known
}  // namespace ipp_level

struct IppSupply {
    std::u16string name;
    std::uint32_t colour = 0x808080;  // 0x00BBGGRR
    std::int32_t level = ipp_level::unknown;  // inks: how much is left; the collector: how full
};

struct IppSupplies {
    static constexpr std::size_t maxInks = 12;
    std::vector<IppSupply> inks;         // in the printer's order, at most maxInks
    std::optional<IppSupply> collector;  // the first waste-ink or waste-toner supply
};

QMX4_EXPORT IppSupplies readIppSupplies(const qmx::IppPrinterAttributes& attributes);

// "12 %", "unknown" or "some remaining".
QMX4_EXPORT std::u16string levelText(std::int32_t level);
