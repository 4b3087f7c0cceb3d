// qmx4 screenshot scheduler|ink PRINTER FILE.png [CONTROL...]: a dialog of that printer, drawn
// offscreen and written as a PNG picture, so it can be seen without a desktop: JobFeeder4's
// scheduler dialog, or the ink monitor dialog of the printer's product after its first refresh.
// The controls named are clicked first, one after the other, as a user would (what they change
// stays); then the picture is taken and the dialog closed with Esc.
//
// qmx4 screenshot wizard PAGE PRINTER PRESET_FILE FILE.png: page PAGE (1 to 5) of the colour-match
// wizard for a sample swatch, reached with Next as a user would: pages 1 and 2 for a new swatch
// whose colour is typed in (page 2 with the suggestion and its chart preview), pages 3 to 5 for
// an existing swatch, so that no chart has to be printed on the way.
#include <QImage>
#include <QString>
#include <cctype>

#include "Preconditions.h"
#include "Arguments.h"
#include "Command.h"
#include "HueMatchApp.h"
#include "InkMonUI.h"
#include "Offscreen.h"
#include "PresetFile.h"
#include "PrinterProduct.h"
#include "WizardSession.h"
#include "jobfeeder/SchedulerApp.h"
#include "platform/ports/Console.h"
#include "platform/ports/Format.h"
#include "platform/ports/Spooler.h"
#include "platform/ports/Text.h"
#include "platform/qt/QtDialogDriver.h"

namespace {

// The sample swatch of the wizard's pictures.
constexpr std::uint32_t sampleInput = qmx::rgb(214, 96, 42);
constexpr char16_t sampleName[] = u"Brand orange";

// The last steps of a script: the picture, then Esc.
void grabAndClose(std::vector<qmx::DialogStep>& steps, const std::string& file, bool& written) {
    steps.push_back([&written, file](qmx::DialogProbe& dialog) { written = dialog.grab().save(QString::fromStdString(file), "PNG"); });
    steps.push_back([](qmx::DialogProbe& dialog) { dialog.pressEscape(); });
}

std::string capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// `what` names the dialog in the middle of a sentence.
int reportPicture(const qmx::QtDialogDriver& driver, bool written, const std::string& what, const std::string& file) {
    if (driver.stepsRun() == 0) {
        qmx::printErr("qmx4: %s did not open\n", what);
        return 1;
    }
    if (!written) {
        qmx::printErr("qmx4: no picture was written to %s\n", file);
        return 1;
    }
    qmx::printOut("%s: %s\n", capitalised(what), file);
    return 0;
}

// The printer dialogs that can be drawn: each opens its dialog for the printer and returns when it ends.
struct PrinterDialog {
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

const PrinterDialog printerDialogs[] = {
    {"scheduler", "the scheduler dialog", openScheduler},
    {"ink", "the ink monitor", openInkMonitor},
};

int printerDialog(const PrinterDialog& subject, const std::vector<std::string>& args) {
    if (!filesNamed({args[2]})) return 2;
    std::vector<int> controls;
    for (std::size_t i = 3; i < args.size(); ++i) {
        int control = 0;
        if (!parseInRange(args[i], control, 0, 0xFFFF)) return usageError("screenshot");
        controls.push_back(control);
    }
    const std::string what = std::string(subject.title) + " of " + args[1];
    if (!qmx::SpoolerPort::current().openPrinter(qmx::fromUtf8(args[1]))) {
        qmx::printErr(u"qmx4: %ws (see qmx4 printer list)\n", qmx::noPrinterText(qmx::fromUtf8(args[1])));
        return 1;
    }
    Offscreen offscreen;
    // Every control is looked for before the first click, so that a mistyped one changes nothing.
    int unknown = -1;
    QImage beforeLastClick;
    std::vector<qmx::DialogStep> steps;
    steps.push_back([&unknown, controls](qmx::DialogProbe& dialog) {
        for (int control : controls)
            if (unknown < 0 && !dialog.hasControl(control)) unknown = control;
        if (unknown >= 0) dialog.pressEscape();
    });
    for (int control : controls)
        steps.push_back([&beforeLastClick, control](qmx::DialogProbe& dialog) {
            beforeLastClick = dialog.grab();
            dialog.click(control);
        });
    bool written = false;
    grabAndClose(steps, args[2], written);
    qmx::QtDialogDriver driver(offscreen.dialogs(), std::move(steps));
    subject.open(qmx::fromUtf8(args[1]));
    if (unknown >= 0) {
        qmx::printErr("qmx4: %s has no control %d; nothing was clicked\n", what, unknown);
        return 1;
    }
    // A click that closed the dialog (OK, say): the picture is the dialog as it was before it.
    if (!written && driver.stepsRun() > 1 && driver.stepsRun() <= controls.size() + 1 && !beforeLastClick.isNull()) {
        const std::size_t closing = driver.stepsRun() - 1;
        if (!beforeLastClick.save(QString::fromStdString(args[2]), "PNG")) {
            qmx::printErr("qmx4: no picture was written to %s\n", args[2]);
            return 1;
        }
        qmx::printOut("%s closed at the click on %d; the picture shows it before that click: %s\n", capitalised(what),
                      controls[closing - 1], args[2]);
        return 0;
    }
    return reportPicture(driver, written, what, args[2]);
}

int wizardPage(const std::vector<std::string>& args) {
    int page = 0;
    if (args.size() != 5 || !parseInRange(args[1], page, 1, 5)) return usageError("screenshot");
    if (!filesNamed({args[3], args[4]})) return 2;
    Offscreen offscreen;
    std::unique_ptr<WizardSession> session = openWizardSession(args[2], args[3]);
    if (!session) return 1;
    WizardParams& params = session->params;
    setSwatchName(params, sampleName);
    bool newSwatch = page <= 2;
    if (newSwatch) {
        params.input = qmx::rgb(255, 255, 255);
    } else {
        params.input = sampleInput;
        params.output = CHueMatchApp::getSuggestedOutput(sampleInput, params.product, params.preset);
        params.outputKnown = true;
    }

    // One script a page shown: Next on the way, the picture on the page asked for.
    bool written = false;
    std::vector<std::vector<qmx::DialogStep>> scripts(static_cast<std::size_t>(page));
    if (newSwatch)
        scripts[0].push_back([](qmx::DialogProbe& dialog) {
            dialog.type(11972, qmx::wformat(u"%d", qmx::redOf(sampleInput)));
            dialog.type(11974, qmx::wformat(u"%d", qmx::greenOf(sampleInput)));
            dialog.type(11973, qmx::wformat(u"%d", qmx::blueOf(sampleInput)));
        });
    for (int shown = 1; shown < page; ++shown)
        scripts[static_cast<std::size_t>(shown - 1)].push_back([](qmx::DialogProbe& dialog) { dialog.click(qmx::IDOK); });
    grabAndClose(scripts.back(), args[4], written);

    qmx::QtDialogDriver driver(offscreen.dialogs(), std::move(scripts));
    CHueMatchApp().Wizard(&params);  // closed with Esc: cancelled
    return reportPicture(driver, written, "page " + args[1] + " of the colour-match wizard", args[4]);
}

int run(const std::vector<std::string>& args) {
    for (const PrinterDialog& subject : printerDialogs)
        if (args.size() >= 3 && args[0] == subject.name) return printerDialog(subject, args);
    if (!args.empty() && args[0] == "wizard") return wizardPage(args);
    return usageError("screenshot");
}

RegisterCommand reg({"screenshot", "scheduler|ink PRINTER FILE.png [CONTROL...]  |  screenshot wizard PAGE PRINTER PRESET_FILE FILE.png",
                     "draw a dialog into a PNG file: JobFeeder4's scheduler dialog for a printer, or the ink monitor of "
                     "its product after its first refresh, after clicking the controls given (scheduler: 1004 nozzle "
                     "check, 1007 head cleaning, 1369-1375 Monday to Sunday; ink: 1011 refresh); or page 1 to 5 of the "
                     "colour-match wizard for a sample swatch of the preset (page 2 with its chart preview)",
                     run});

}  // namespace
