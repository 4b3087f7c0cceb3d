/*
 * Defines the process-wide adapter slot of the LocaleInfo port.
 */
#include "platform/ports/LocaleInfo.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::LocaleInfo, LocaleInfo)
