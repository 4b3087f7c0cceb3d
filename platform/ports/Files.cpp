/*
 * Provides the single definition of the Files port that its header declares.
 */
#include "platform/ports/Files.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Files, Files)
