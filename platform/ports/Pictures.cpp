/*
 * Defines the process-wide adapter slot of the Pictures port.
 */
#include "platform/ports/Pictures.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Pictures, Pictures)
