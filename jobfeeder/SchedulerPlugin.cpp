// The entry of JobFeeder4's scheduler plugin.
#include "jobfeeder/SchedulerPlugin.h"

#include "jobfeeder/SchedulerApp.h"
#include "platform/ports/Console.h"
#include "platform/qt/QtUserInterface.h"

extern "C" QMX4_EXPORT int qmx4RunScheduler(const char16_t* printerName) {
    if (!qmx::QtUserInterface::desktopAvailable()) {
        qmx::printOut("JobFeeder4: the maintenance scheduler needs a desktop session (no display found); "
                      "qmx4 tasks lists the scheduled tasks\n");
        return 0;
    }
    qmx::QtUserInterface desktop;
    SchedulerApp().run(printerName);
    return 0;
}
