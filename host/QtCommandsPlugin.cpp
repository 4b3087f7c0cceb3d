// The entry of qmx4's plugin of the commands that draw or open windows: its commands join the
// table of libqmx4commands, which it links; the pictures of the dialogs come with it.
#include <vector>

#include "Command.h"
#include "devres/SuitePictures.h"

extern "C" QMX4_EXPORT void qmx4Commands(std::vector<Command>& commands) {
    static qmx::SuitePictures pictures;  // the pictures and icons of the dialogs the commands show or grab
    qmx::PicturesPort::install(&pictures);
    commands = CommandRegistry::all();
}
