// qmx4 screenshot scheduler PRINTER FILE.png [CONTROL...]: JobFeeder4's scheduler dialog for that
// printer, drawn offscreen and written as a PNG picture, so it can be seen without a desktop. The
// controls named are clicked first, one after the other, as a user would (what they change in the
// task scheduler stays); then the picture is taken and the dialog closed with Esc.
#include <QImage>
#include <QString>
#include <charconv>

#include "Command.h"
#include "jobfeeder/SchedulerApp.h"
#include "platform/embedded/ConsoleMessageBoxes.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "platform/qt/QtDialogDriver.h"
#include "platform/qt/QtUserInterface.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() < 3 || args[0] != "scheduler") return usageError("screenshot");
    std::vector<qmx::DialogStep> steps;
    for (std::size_t i = 3; i < args.size(); ++i) {
        int control = 0;
        auto [end, error] = std::from_chars(args[i].data(), args[i].data() + args[i].size(), control);
        if (error != std::errc() || end != args[i].data() + args[i].size()) return usageError("screenshot");
        steps.push_back([control](qmx::DialogProbe& dialog) { dialog.click(control); });
    }
    qmx::QtUserInterface screen(qmx::QtUserInterface::Screen::offscreen);
    // Nobody is there to answer a box: the reason the dialog did not open goes to standard error.
    qmx::ConsoleMessageBoxes consoleBoxes;
    qmx::ScopedAdapter<qmx::MessageBoxes> boxes(consoleBoxes);

    bool written = false;
    steps.push_back([&](qmx::DialogProbe& dialog) { written = dialog.grab().save(QString::fromStdString(args[2]), "PNG"); });
    steps.push_back([](qmx::DialogProbe& dialog) { dialog.pressEscape(); });
    qmx::QtDialogDriver driver(screen.dialogs(), std::move(steps));
    SchedulerApp().run(qmx::fromUtf8(args[1]));
    if (driver.stepsRun() == 0) {
        qmx::printErr("qmx4: the scheduler dialog of %s did not open\n", args[1]);
        return 1;
    }
    if (!written) {
        qmx::printErr("qmx4: no picture was written to %s\n", args[2]);
        return 1;
    }
    qmx::printOut("The scheduler dialog of %s: %s\n", args[1], args[2]);
    return 0;
}

RegisterCommand reg({"screenshot", "scheduler PRINTER FILE.png [CONTROL...]",
                     "draw JobFeeder4's scheduler dialog for a printer into a PNG file, after clicking the controls "
                     "given (1004 nozzle check, 1007 head cleaning, 1369-1375 Monday to Sunday)",
                     run});

}  // namespace
