/*
 * Defines the cabinets port's process-wide slot through the shared port macro.
 */
#include "platform/ports/Cabinets.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Cabinets, Cabinets)
