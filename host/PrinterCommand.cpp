// qmx4 printer add, remove, preset: the printers' actions that need the catalogue (a new printer's
// default preset, a preset packed into its settings) or the maintenance tasks; the others are the
// program's own (PrinterQueueCommand.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Command.h"
#include "PresetFile.h"
#include "PrinterProduct.h"
#include "PrinterQueueCommand.h"
#include "PrinterTask.h"
#include "platform/ports/Console.h"
#include "platform/ports/SpoolerAdmin.h"
#include "platform/ports/Text.h"
#include "product/Product.h"

namespace {

using qmx::SpoolerChange;

// Removes the printer; its maintenance tasks, whose program would fail on every run, go with it
// when asked to and are named otherwise.
int removePrinter(qmx::SpoolerAdmin& admin, const std::u16string& name, bool withTasks) {
    if (!admin.changesPrinters()) return reportSpoolerChange(SpoolerChange::systemOwned, name);  // its tasks stay too
    Product none;
    std::vector<std::pair<std::u16string, const char*>> left;  // task and kind
    for (const char* kind : PrinterTask::kinds) {
        PrinterTask task(kind, name, &none, nullptr);
        if (!task->taskExists()) continue;
        std::u16string error;
        if (withTasks && !task->deleteTask(error)) {
            qmx::printErr(u"qmx4: task \"%ws\" cannot be deleted (%ws); the printer was not removed\n", task->taskName, error);
            return 1;
        }
        if (withTasks) qmx::printOut(u"Deleted task \"%ws\"\n", task->taskName);
        else left.emplace_back(task->taskName, kind);
    }
    int code = reportSpoolerChange(admin.removePrinter(name), name);
    if (code != 0) return code;
    qmx::printOut(u"Removed printer \"%ws\"\n", name);
    for (const auto& [task, kind] : left)
        qmx::printErr(u"qmx4: task \"%ws\" still sends to the removed printer and will fail on every run: delete it "
                      u"(qmx4 task delete \"%ws\" %s), or remove a printer with --with-tasks\n",
                      task, name, kind);
    return 0;
}

// Packs the default preset of the product the driver serves into a new printer's settings, as its
// driver's installation would; a printer of no installed product keeps settings without a preset.
void packDefaultPresetOf(const std::u16string& name, const std::u16string& driver) {
    std::unique_ptr<Product> product = productFor(driver);
    if (!product) {
        qmx::printOut(u"No installed product has the driver \"%ws\": its driver settings carry no preset\n", driver);
        return;
    }
    packDefaultPreset(name, *product);
}

int packPreset(const std::u16string& name, const std::string& file) {
    std::unique_ptr<Preset> preset = loadPresetFile(file);
    if (!preset) return 1;
    std::unique_ptr<Product> product = productOfPrinter(name);
    if (!product) return 1;
    // The driver expands the preset for the printer's product only.
    if (product->getID() != preset->getProductID()) {
        qmx::printErr(u"qmx4: the preset is one of %ws, the printer \"%ws\" serves %ws\n", preset->getProductID(), name,
                      product->getID());
        return 1;
    }
    if (!packIntoPrinterSettings(name, *preset)) return 1;
    qmx::printOut(u"The driver settings of \"%ws\" now carry the preset \"%ws\" (id %lu)\n", name, preset->getName(),
                  preset->getID());
    return 0;
}

int run(const std::vector<std::string>& args) {
    std::string verb = args.empty() ? "" : args[0];
    std::size_t n = args.size();
    std::u16string name = n > 1 ? qmx::fromUtf8(args[1]) : u"";

    if (verb == "preset" && n == 3) return packPreset(name, args[2]);
    qmx::SpoolerAdmin& admin = qmx::SpoolerAdminPort::current();
    if (verb == "add" && (n == 3 || n == 4)) {
        if (name.empty()) {
            qmx::printErr("qmx4: a printer needs a name\n");
            return 1;
        }
        std::u16string driver = qmx::fromUtf8(args[2]);
        std::u16string port = n == 4 ? qmx::fromUtf8(args[3]) : u"USB001";
        int code = reportSpoolerChange(admin.addPrinter(name, driver, port), name);
        if (code != 0) return code;
        qmx::printOut(u"Added printer \"%ws\" (driver \"%ws\", port %ws)\n", name, driver, port);
        packDefaultPresetOf(name, driver);
        return 0;
    }
    if (verb == "remove" && (n == 2 || (n == 3 && args[2] == "--with-tasks"))) return removePrinter(admin, name, n == 3);
    if (verb == "add" || verb == "remove" || verb == "preset") return printerUsage();
    return runPrinterQueueAction(args);
}

RegisterCommand reg({"printer", printerArguments, printerSummary, run});

}  // namespace
