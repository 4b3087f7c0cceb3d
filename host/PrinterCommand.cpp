// qmx4 printer ...: the printers of the embedded machine and their queues.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Command.h"
#include "PresetFile.h"
#include "PrinterProduct.h"
#include "PrinterTask.h"
#include "Report.h"
#include "platform/embedded/SpoolerChoice.h"
#include "platform/ports/Console.h"
#include "platform/ports/Numbers.h"
#include "platform/ports/Spooler.h"
#include "platform/ports/SpoolerAdmin.h"
#include "platform/ports/SpoolerStatusText.h"
#include "platform/ports/Text.h"
#include "product/Product.h"

namespace {

using qmx::SpoolerChange;

const char* const usage =
    "usage: qmx4 printer list\n"
    "       qmx4 printer add NAME DRIVER [PORT]     (port USB001 unless given)\n"
    "       qmx4 printer remove NAME [--with-tasks] (with its queue; --with-tasks: and its maintenance tasks)\n"
    "       qmx4 printer status NAME [STATUS]       show or set, e.g. PAPER_OUT+OFFLINE, 0x10, 0\n"
    "       qmx4 printer jobs NAME                  the queue\n"
    "       qmx4 printer job NAME ID STATUS         set a job's status, e.g. PRINTING+BLOCKED_DEVQ\n"
    "       qmx4 printer data NAME ID               the file that holds the job's bytes\n"
    "       qmx4 printer preset NAME PRESET_FILE    pack a preset of the printer's product into its driver settings\n";

int usageLines() {
    qmx::printErr("%s", usage);
    return 2;
}

// Tells what a change of the spooler came to; the exit code.
int report(SpoolerChange change, const std::u16string& printer, std::uint32_t jobId = 0) {
    switch (change) {
    case SpoolerChange::done: return 0;
    case SpoolerChange::noPrinter: qmx::printErr(u"qmx4: there is no printer \"%ws\"\n", printer); break;
    case SpoolerChange::noJob: qmx::printErr(u"qmx4: printer \"%ws\" has no job %lu\n", printer, jobId); break;
    case SpoolerChange::nameInUse: qmx::printErr(u"qmx4: there is a printer \"%ws\" already\n", printer); break;
    case SpoolerChange::failed:
        qmx::printErr(u"qmx4: cannot change the spooler's files in %ws\n", qmx::SpoolerAdminPort::current().spoolFolder());
        break;
    case SpoolerChange::systemOwned:
        qmx::printErr("qmx4: the printers and their jobs belong to the system (CUPS): change them with its own tools,"
                      " lpadmin, cupsenable, cupsdisable and cancel\n");
        break;
    }
    return 1;
}

// A status as typed: a number, or the spooler's names of its bits.
std::optional<std::uint32_t> statusArgument(const std::string& text,
                                            std::optional<std::uint32_t> (*fromNames)(std::string_view)) {
    if (auto number = qmx::parseNumber(text)) return number;
    return fromNames(text);
}

std::optional<std::uint32_t> jobNumber(const std::string& text) {
    auto id = qmx::parseNumber(text);
    if (!id || *id == 0) {
        qmx::printErr("qmx4: \"%s\" is no job number\n", text);
        return std::nullopt;
    }
    return id;
}

int list() {
    std::vector<qmx::PrinterInfo2> printers;
    if (!qmx::SpoolerPort::current().enumPrinters(qmx::PRINTER_ENUM_LOCAL | qmx::PRINTER_ENUM_CONNECTIONS, printers)) {
        const qmx::SpoolerChoice* choice = qmx::SpoolerChoice::active();
        if (choice && choice->serverUnreachable())
            qmx::printErr("qmx4: the CUPS server %s cannot be reached, so the printers cannot be listed (CUPS_SERVER or "
                          "client.conf names the server)\n",
                          qmx::SpoolerChoice::serverName());
        else
            qmx::printErr("qmx4: the printers cannot be listed\n");
        return 1;
    }
    if (printers.empty()) qmx::printOut("No printers (add one with: qmx4 printer add NAME DRIVER)\n");
    for (const qmx::PrinterInfo2& p : printers) {
        qmx::printOut(u"%ws\n", shownText(p.printerName));
        qmx::printOut(u"  driver  %ws\n  port    %ws\n", shownText(p.driverName), shownText(p.portName));
        qmx::printOut("  status  %s\n  jobs    %lu\n", qmx::printerStatusText(p.status), p.jobCount);
    }
    return 0;
}

// Opens the printer and reads its information, or says why not.
std::unique_ptr<qmx::PrinterHandle> openPrinter(const std::u16string& name, qmx::PrinterInfo2& info) {
    qmx::Spooler& spooler = qmx::SpoolerPort::current();
    auto printer = spooler.openPrinter(name);
    if (!printer) {
        qmx::printErr(u"qmx4: %ws\n", qmx::noPrinterText(name));
        return nullptr;
    }
    if (!printer->getPrinter(info)) {
        qmx::printErr(u"qmx4: printer \"%ws\" cannot be read\n", name);
        return nullptr;
    }
    return printer;
}

int showStatus(const std::u16string& name) {
    qmx::PrinterInfo2 info;
    if (!openPrinter(name, info)) return 1;
    qmx::printOut("%s\n", qmx::printerStatusText(info.status));
    return 0;
}

int jobs(const std::u16string& name) {
    qmx::PrinterInfo2 info;
    auto printer = openPrinter(name, info);
    std::vector<qmx::JobInfo2> queue;
    if (!printer || !printer->enumJobs(0, info.jobCount, queue)) return 1;
    qmx::printOut(u"Queue of \"%ws\": %i job(s)\n", name, queue.size());
    if (queue.empty()) return 0;
    // TYPE is as wide as "application/pdf", the longest data type a queue holds.
    qmx::printOut("%6s %5s %12s  %-15s %-34s %s\n", "ID", "PAGES", "BYTES", "TYPE", "STATUS", "DOCUMENT");
    for (const qmx::JobInfo2& j : queue)
        qmx::printOut(u"%6lu %5lu %12I64u  %-15ws %-34s %ws\n", j.jobId, j.totalPages, j.size, j.dataType,
                      qmx::jobStatusText(j.status), j.documentName);
    return 0;
}

// Removes the printer; its maintenance tasks, whose program would fail on every run, go with it
// when asked to and are named otherwise.
int removePrinter(qmx::SpoolerAdmin& admin, const std::u16string& name, bool withTasks) {
    if (!admin.changesPrinters()) return report(SpoolerChange::systemOwned, name);  // its tasks stay too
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
    int code = report(admin.removePrinter(name), name);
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

    if (verb == "list" && n == 1) return list();
    if (verb == "status" && n == 2) return showStatus(name);
    if (verb == "jobs" && n == 2) return jobs(name);
    if (verb == "preset" && n == 3) return packPreset(name, args[2]);
    qmx::SpoolerAdmin& admin = qmx::SpoolerAdminPort::current();
    if (verb == "add" && (n == 3 || n == 4)) {
        if (name.empty()) {
            qmx::printErr("qmx4: a printer needs a name\n");
            return 1;
        }
        std::u16string driver = qmx::fromUtf8(args[2]);
        std::u16string port = n == 4 ? qmx::fromUtf8(args[3]) : u"USB001";
        int code = report(admin.addPrinter(name, driver, port), name);
        if (code != 0) return code;
        qmx::printOut(u"Added printer \"%ws\" (driver \"%ws\", port %ws)\n", name, driver, port);
        packDefaultPresetOf(name, driver);
        return 0;
    }
    if (verb == "remove" && (n == 2 || (n == 3 && args[2] == "--with-tasks"))) return removePrinter(admin, name, n == 3);
    if (verb == "status" && n == 3) {
        auto status = statusArgument(args[2], qmx::printerStatusFromNames);
        if (!status) {
            qmx::printErr("qmx4: \"%s\" is no printer status\n", args[2]);
            return 2;
        }
        int code = report(admin.setPrinterStatus(name, *status), name);
        return code != 0 ? code : showStatus(name);
    }
    if (verb == "job" && n == 4) {
        auto id = jobNumber(args[2]);
        auto status = statusArgument(args[3], qmx::jobStatusFromNames);
        if (!status) qmx::printErr("qmx4: \"%s\" is no job status\n", args[3]);
        if (!id || !status) return 2;
        return report(admin.setJobStatus(name, *id, *status), name, *id);
    }
    if (verb == "data" && n == 3) {
        auto id = jobNumber(args[2]);
        if (!id) return 2;
        std::u16string path = admin.jobDataPath(name, *id);
        if (path.empty()) {
            qmx::PrinterInfo2 info;
            if (openPrinter(name, info)) report(SpoolerChange::noJob, name, *id);
            return 1;
        }
        qmx::printOut(u"%ws\n", path);
        return 0;
    }
    return usageLines();
}

RegisterCommand reg({"printer", "ACTION [ARGUMENTS...]", "the embedded machine's printers and queues", run});

}  // namespace
