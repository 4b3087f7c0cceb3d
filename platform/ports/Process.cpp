/*
 * Holds only the QMX4_DEFINE_PORT expansion for the Processes port.
 */
#include "platform/ports/Process.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Processes, Processes)
