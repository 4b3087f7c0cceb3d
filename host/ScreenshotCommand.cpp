// qmx4 screenshot scheduler|ink PRINTER FILE.png [CONTROL...]: a dialog of that printer, drawn
// offscreen and written as a PNG picture, so it can be seen without a desktop: JobFeeder4's
// scheduler dialog, or the ink monitor dialog of the printer's product after its first refresh.
// The controls named are clicked first, one after the other, as a user would (what they change
// stays); then the picture is taken and the dialog closed with Esc.
#include <QImage>
#include <QString>
#include <charconv>
#include <memory>

#include "Command.h"
#include "InkMonUI.h"
#include "PrinterProduct.h"
#include "jobfeeder/SchedulerApp.h"
#include "platform/embedded/ConsoleMessageBoxes.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "platform/qt/QtDialogDriver.h"
#include "platform/qt/QtUserInterface.h"
#include "product/Product.h"

namespace {

// The dialogs that can be drawn: each opens its dialog for the printer and returns when it ends.
struct Subject {
    const char* name;
    const char* title;  // for the report
    void (*open)(const std::u16string& printerName);
};

void openScheduler(const std::u16string& printerName) { SchedulerApp().run(printerName); }

void openInkMonitor(const std::u16string& printerName) {
    std::unique_ptr<Product> product = productOfPrinter(printerName);
    if (!product) return;
    InkMonParams params{printerName.c_str(), nullptr, product.get()};
    InkMonUI().launchUI(&params);
}

const Subject subjects[] = {
    {"scheduler", "scheduler dialog", openScheduler},
    {"ink", "ink monitor", openInkMonitor},
};

int run(const std::vector<std::string>& args) {
    if (args.size() < 3) return usageError("screenshot");
    const Subject* subject = nullptr;
    for (const Subject& s : subjects)
        if (args[0] == s.name) subject = &s;
    if (!subject) return usageError("screenshot");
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
    subject->open(qmx::fromUtf8(args[1]));
    if (driver.stepsRun() == 0) {
        qmx::printErr("qmx4: the %s of %s did not open\n", subject->title, args[1]);
        return 1;
    }
    if (!written) {
        qmx::printErr("qmx4: no picture was written to %s\n", args[2]);
        return 1;
    }
    qmx::printOut("The %s of %s: %s\n", subject->title, args[1], args[2]);
    return 0;
}

RegisterCommand reg({"screenshot", "scheduler|ink PRINTER FILE.png [CONTROL...]",
                     "draw a printer's dialog into a PNG file: JobFeeder4's scheduler dialog, or the ink monitor of its "
                     "product after its first refresh; the controls given are clicked first (scheduler: 1004 nozzle "
                     "check, 1007 head cleaning, 1369-1375 Monday to Sunday; ink: 1011 refresh)",
                     run});

}  // namespace
