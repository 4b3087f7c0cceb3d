/*
 * Holds only the QMX4_DEFINE_PORT expansion for the QueueAdmin port.
 */
#include "platform/ports/QueueAdmin.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::QueueAdmin, QueueAdmin)
