/*
 * Holds only the QMX4_DEFINE_PORT expansion for the RegistryAdmin port.
 */
#include "platform/ports/RegistryAdmin.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::RegistryAdmin, RegistryAdmin)
