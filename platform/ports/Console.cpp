/*
 * Defines the console port's process-wide slot through the shared port macro.
 */
#include "platform/ports/Console.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Console, Console)
