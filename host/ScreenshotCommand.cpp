// qmx4 screenshot scheduler PRINTER FILE.png: JobFeeder4's scheduler dialog as it opens for that
// printer, drawn offscreen and written as a PNG picture, so it can be seen without a desktop.
#include <QImage>
#include <QString>

#include "Command.h"
#include "jobfeeder/SchedulerApp.h"
#include "platform/embedded/ConsoleMessageBoxes.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "platform/qt/QtDialogDriver.h"
#include "platform/qt/QtUserInterface.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[0] != "scheduler") return usageError("screenshot");
    qmx::QtUserInterface screen(qmx::QtUserInterface::Screen::offscreen);
    // Nobody is there to answer a box: the reason the dialog did not open goes to standard error.
    qmx::ConsoleMessageBoxes consoleBoxes;
    qmx::ScopedAdapter<qmx::MessageBoxes> boxes(consoleBoxes);

    bool written = false;
    qmx::QtDialogDriver driver(screen.dialogs(),
                               {[&](qmx::DialogProbe& dialog) { written = dialog.grab().save(QString::fromStdString(args[2]), "PNG"); },
                                [](qmx::DialogProbe& dialog) { dialog.pressEscape(); }});
    SchedulerApp().run(qmx::fromUtf8(args[1]));
    if (driver.stepsRun() == 0) {
        qmx::printErr("qmx4: the scheduler dialog of %s did not open\n", args[1]);
        return 1;
    }
    if (!written) {
        qmx::printErr("qmx4: cannot write %s\n", args[2]);
        return 1;
    }
    qmx::printOut("The scheduler dialog of %s as it opens: %s\n", args[1], args[2]);
    return 0;
}

RegisterCommand reg({"screenshot", "scheduler PRINTER FILE.png",
                     "draw JobFeeder4's scheduler dialog for a printer, as it opens, into a PNG file", run});

}  // namespace
