/*
 * Defines the process-wide adapter slot of the MachineAdmin port.
 */
#include "platform/ports/MachineAdmin.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::MachineAdmin, MachineAdmin)
