// The entry of qmx4's plugin of commands: every command beyond the machine's own (the catalogue,
// the ink monitors, HueMatch4) but those that draw or open windows, with the adapter only they use.
#include <vector>

#include "Command.h"
#include "platform/gcab/GcabCabinets.h"

extern "C" QMX4_EXPORT void qmx4Commands(std::vector<Command>& commands) {
    static qmx::GcabCabinets cabinets;  // presets travel as cabinet blobs
    qmx::CabinetsPort::install(&cabinets);
    commands = CommandRegistry::all();
}
