/*
 * Returns the installed machine-admin adapter; when none is installed, prints why and returns
 * null.
 */
#include "Admin.h"

#include "platform/ports/Console.h"

qmx::MachineAdmin* machineAdmin() {
    qmx::MachineAdmin* admin = qmx::MachineAdminPort::installed();
    if (!admin) qmx::printErr("qmx4: this machine's printers and registry belong to the system; change them with its own tools\n");
    return admin;
}
