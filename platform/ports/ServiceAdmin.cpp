/*
 * Holds only the QMX4_DEFINE_PORT expansion for the ServiceAdmin port.
 */
#include "platform/ports/ServiceAdmin.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::ServiceAdmin, ServiceAdmin)
