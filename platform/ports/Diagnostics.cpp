/*
 * Provides the single definition of the Diagnostics port that its header declares.
 */
#include "platform/ports/Diagnostics.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Diagnostics, Diagnostics)
