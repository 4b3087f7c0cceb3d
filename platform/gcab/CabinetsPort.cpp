// The cabinets port's process-wide slot, beside its default adapter.
#include <atomic>
#include <memory>

#include "platform/gcab/GcabCabinets.h"

QMX4_DEFINE_PORT(qmx::Cabinets, Cabinets)

std::unique_ptr<qmx::Cabinets> qmx::Cabinets::makeDefault() { return std::make_unique<GcabCabinets>(); }
