#pragma once
// The cabinets port through libgcab, entirely in memory.
#include "platform/ports/Cabinets.h"

namespace qmx {

class QMX4_EXPORT GcabCabinets : public Cabinets {
public:
    std::optional<std::string> makeSingleFile(std::string_view name, std::string_view bytes,
                                              std::int64_t time) override;
    std::optional<CabinetFile> readSingleFile(std::string_view bytes, const CabinetLimits& limits) override;
};

}  // namespace qmx
