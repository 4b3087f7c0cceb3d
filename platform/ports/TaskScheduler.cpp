/*
 * Holds only the definition of the TaskScheduler port declared in its header.
 */
#include "platform/ports/TaskScheduler.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::TaskScheduler, TaskScheduler)
