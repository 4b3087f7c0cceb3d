#pragma once
#include "platform/ports/MachineAdmin.h"

// The administration of the machine's own printers and registry; null, after saying so, on a
// machine whose printers belong to the system.
qmx::MachineAdmin* machineAdmin();
