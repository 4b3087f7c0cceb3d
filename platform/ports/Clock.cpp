/*
 * Defines the clock port's process-wide slot through the shared port macro.
 */
#include "platform/ports/Clock.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Clock, Clock)
