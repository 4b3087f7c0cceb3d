// qmx4 printer list, status, jobs, job, data: the printers of the embedded machine and their queues.
#include "PrinterQueueCommand.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "Report.h"
#include "platform/embedded/SpoolerChoice.h"
#include "platform/ports/Console.h"
#include "platform/ports/Numbers.h"
#include "platform/ports/Spooler.h"
#include "platform/ports/SpoolerStatusText.h"
#include "platform/ports/Text.h"

using qmx::SpoolerChange;

namespace {

// Lists every printer action, including add, remove and preset, which this file hands on to the
// plugin; printerUsage prints it whole.
const char* const usage =
    "usage: qmx4 printer list\n"
    "       qmx4 printer add NAME DRIVER [PORT]     (port USB001 unless given)\n"
    "       qmx4 printer remove NAME [--with-tasks] (with its queue; --with-tasks: and its maintenance tasks)\n"
    "       qmx4 printer status NAME [STATUS]       show or set, e.g. PAPER_OUT+OFFLINE, 0x10, 0\n"
    "       qmx4 printer jobs NAME                  the queue\n"
    "       qmx4 printer job NAME ID STATUS         set a job's status, e.g. PRINTING+BLOCKED_DEVQ\n"
    "       qmx4 printer data NAME ID               the file that holds the job's bytes\n"
    "       qmx4 printer preset NAME PRESET_FILE    pack a preset of the printer's product into its driver settings\n";

}  // namespace

int printerUsage() {
    qmx::printErr("%s", usage);
    return 2;
}

// Each change other than done prints one line on standard error and returns 1. jobId is read only
// for noJob, so callers reporting printer-wide changes leave it at 0.
int reportSpoolerChange(SpoolerChange change, const std::u16string& printer, std::uint32_t jobId) {
    switch (change) {
    case SpoolerChange::done: return 0;
    case SpoolerChange::noPrinter: qmx::printErr(u"qmx4: %ws\n", qmx::noPrinterText(printer)); break;
    case SpoolerChange::noJob: qmx::printErr(u"qmx4: printer \"%ws\" has no job %lu\n", printer, jobId); break;
    case SpoolerChange::nameInUse: qmx::printErr(u"qmx4: there is a printer \"%ws\" already\n", printer); break;
    case SpoolerChange::failed:
        qmx::printErr(u"qmx4: cannot change the spooler's files in %ws\n", qmx::SpoolerAdminPort::current().spoolFolder());
        break;
    // systemOwned means the admin port does not change the printers itself, so the user is sent to
    // the system's own tools.
    case SpoolerChange::systemOwned:
        qmx::printErr("qmx4: the printers and their jobs belong to the system (CUPS): change them with its own tools,"
                      " lpadmin, cupsenable, cupsdisable and cancel\n");
        break;
    }
    return 1;
}

namespace {

// A status as typed: a number, or the spooler's names of its bits.
std::optional<std::uint32_t> statusArgument(const std::string& text,
                                            std::optional<std::uint32_t> (*fromNames)(std::string_view)) {
    // Text that parseNumber reads as a number is taken as raw status bits; only the rest goes to
    // fromNames, with names joined as in PAPER_OUT+OFFLINE.
    if (auto number = qmx::parseNumber(text)) return number;
    return fromNames(text);
}

std::optional<std::uint32_t> jobNumber(const std::string& text) {
    auto id = qmx::parseNumber(text);
    // Zero is refused as well as text that is no number. The message is printed here, so callers
    // only return 2.
    if (!id || *id == 0) {
        qmx::printErr("qmx4: \"%s\" is no job number\n", text);
        return std::nullopt;
    }
    return id;
}

int list() {
    std::vector<qmx::PrinterInfo2> printers;
    // Both local printers and connections are listed.
    if (!qmx::SpoolerPort::current().enumPrinters(qmx::PRINTER_ENUM_LOCAL | qmx::PRINTER_ENUM_CONNECTIONS, printers)) {
        const qmx::SpoolerChoice* choice = qmx::SpoolerChoice::active();
        // When listing fails and the active spooler choice reports an unreachable server, the
        // message names that server. With no active choice, or any other cause, a general line is
        // printed.
        if (choice && choice->serverUnreachable())
            qmx::printErr("qmx4: the CUPS server %s cannot be reached, so the printers cannot be listed (CUPS_SERVER or "
                          "client.conf names the server)\n",
                          qmx::SpoolerChoice::serverName());
        else
            qmx::printErr("qmx4: the printers cannot be listed\n");
        return 1;
    }
    // The hint does not end the function: the loop below prints nothing and the exit code stays 0.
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
    // A printer that opens but cannot be read gets its own message, apart from an unknown printer.
    // Either way the handle is dropped and null is returned.
    if (!printer->getPrinter(info)) {
        qmx::printErr(u"qmx4: printer \"%ws\" cannot be read\n", name);
        return nullptr;
    }
    return printer;
}

int showStatus(const std::u16string& name) {
    qmx::PrinterInfo2 info;
    // The handle is used only to fill info and is closed as soon as the check is done.
    if (!openPrinter(name, info)) return 1;
    qmx::printOut("%s\n", qmx::printerStatusText(info.status));
    return 0;
}

int jobs(const std::u16string& name) {
    qmx::PrinterInfo2 info;
    auto printer = openPrinter(name, info);
    std::vector<qmx::JobInfo2> queue;
    // The printer's own job count is passed as the number of jobs to fetch, starting at the first.
    // A failed open or listing returns 1; only openPrinter prints a message.
    if (!printer || !printer->enumJobs(0, info.jobCount, queue)) return 1;
    qmx::printOut(u"Queue of \"%ws\": %i job(s)\n", name, queue.size());
    // An empty queue prints only the count line, without the header.
    if (queue.empty()) return 0;
    // TYPE is as wide as "application/pdf", the longest data type a queue holds.
    qmx::printOut("%6s %5s %12s  %-15s %-34s %s\n", "ID", "PAGES", "BYTES", "TYPE", "STATUS", "DOCUMENT");
    for (const qmx::JobInfo2& j : queue)
        qmx::printOut(u"%6lu %5lu %12I64u  %-15ws %-34s %ws\n", j.jobId, j.totalPages, j.size, j.dataType,
                      qmx::jobStatusText(j.status), j.documentName);
    return 0;
}

}  // namespace

// The read-only actions are tried first, so list, status NAME and jobs NAME never fetch the admin
// port.
int runPrinterQueueAction(const std::vector<std::string>& args) {
    std::string verb = args.empty() ? "" : args[0];
    std::size_t n = args.size();
    std::u16string name = n > 1 ? qmx::fromUtf8(args[1]) : u"";

    if (verb == "list" && n == 1) return list();
    if (verb == "status" && n == 2) return showStatus(name);
    if (verb == "jobs" && n == 2) return jobs(name);
    // add, remove and preset return Command::inPlugin whatever their argument count, so the
    // plugin's full command handles them, including their usage errors.
    if (verb == "add" || verb == "remove" || verb == "preset") return Command::inPlugin;
    qmx::SpoolerAdmin& admin = qmx::SpoolerAdminPort::current();
    if (verb == "status" && n == 3) {
        auto status = statusArgument(args[2], qmx::printerStatusFromNames);
        if (!status) {
            qmx::printErr("qmx4: \"%s\" is no printer status\n", args[2]);
            return 2;
        }
        int code = reportSpoolerChange(admin.setPrinterStatus(name, *status), name);
        // After a successful change the status is read back and printed, so the output shows what
        // the spooler now holds. If that read fails, 1 is returned.
        return code != 0 ? code : showStatus(name);
    }
    if (verb == "job" && n == 4) {
        auto id = jobNumber(args[2]);
        auto status = statusArgument(args[3], qmx::jobStatusFromNames);
        // Both arguments are checked before returning, so a bad job number and a bad status are
        // reported in the same run.
        if (!status) qmx::printErr("qmx4: \"%s\" is no job status\n", args[3]);
        if (!id || !status) return 2;
        return reportSpoolerChange(admin.setJobStatus(name, *id, *status), name, *id);
    }
    if (verb == "data" && n == 3) {
        auto id = jobNumber(args[2]);
        if (!id) return 2;
        std::u16string path = admin.jobDataPath(name, *id);
        // An empty path is not reported at once: the printer is opened again to tell an unknown
        // printer (openPrinter's message) from a missing job (the noJob message). Both cases
        // return 1.
        if (path.empty()) {
            qmx::PrinterInfo2 info;
            if (openPrinter(name, info)) reportSpoolerChange(SpoolerChange::noJob, name, *id);
            return 1;
        }
        qmx::printOut(u"%ws\n", path);
        return 0;
    }
    // Any other verb or argument count ends in the full usage and exit code 2.
    return printerUsage();
}

namespace {

// Partial: add, remove and preset bring in the commands plugin's full command.
RegisterCommand reg({"printer", printerArguments, printerSummary, runPrinterQueueAction, false, true});

}  // namespace
