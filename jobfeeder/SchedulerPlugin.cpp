// The entry of JobFeeder4's scheduler plugin.
#include "jobfeeder/SchedulerPlugin.h"

#include "devres/SuitePictures.h"
#include "jobfeeder/SchedulerApp.h"
#include "platform/ports/Console.h"
#include "platform/qt/QtUserInterface.h"

// Returns 0 on every path, including when no display is found and only the hint is printed, so the
// exit code cannot tell the two cases apart.
extern "C" QMX4_EXPORT int qmx4RunScheduler(const char16_t* printerName) {
    if (!qmx::QtUserInterface::desktopAvailable()) {
        qmx::printOut("JobFeeder4: the maintenance scheduler needs a desktop session (no display found); "
                      "qmx4 tasks lists the scheduled tasks\n");
        return 0;
    }
    // The user interface and the pictures are set up before the dialog runs. They are released in
    // reverse order when this function returns.
    qmx::QtUserInterface desktop;
    qmx::SuitePictures pictures;  // the scheduler dialog's picture and icon
    qmx::ScopedAdapter<qmx::Pictures> picturesInstalled(pictures);
    SchedulerApp().run(printerName);
    return 0;
}
