// qmx4 ink PRINTER: refreshes the status monitor that the printer's product names and shows the
// ink levels, the waste-ink collector level and the printer's state.
#include <memory>
#include <string>
#include <vector>

#include "AficioInkMonitor.h"
#include "Command.h"
#include "MutohTFTPStatusMon.h"
#include "ProductFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Spooler.h"
#include "platform/ports/Text.h"

namespace {

struct Ink {
    std::int32_t index;
    const char* name;
};

int run(const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError("ink");
    const std::u16string printerName = qmx::fromUtf8(args[0]);
    auto printer = qmx::SpoolerPort::current().openPrinter(printerName);
    qmx::PrinterInfo2 info;
    if (!printer || !printer->getPrinter(info)) {
        qmx::printErr(u"qmx4: there is no printer \"%ws\"\n", printerName);
        return 1;
    }
    printer.reset();
    std::unique_ptr<Product> product = productForDriver(info.driverName);
    if (!product) {
        qmx::printErr(u"qmx4: no valid product has the printer name \"%ws\" (the printer's driver)\n", info.driverName);
        return 1;
    }

    const std::u16string type = product->getStatusMonType();
    std::unique_ptr<InkMonitor> monitor;
    std::vector<Ink> inks;
    bool refreshed = false;  // the status-library monitor refreshes when it is made
    if (type == u"MutohTFTP" || type == u"MutohProPhoto") {
        monitor = std::make_unique<MutohTFTPStatusMon>(printerName);
        inks = {{1, "slot 1"}, {2, "slot 2"}, {3, "slot 3"}, {4, "slot 4"},
                {5, "slot 5"}, {6, "slot 6"}, {7, "slot 7"}, {8, "slot 8"}};
    } else if (type == u"AficioAPI") {
        monitor = std::make_unique<AficioInkMonitor>(printerName, product->getStatusMonRicohDLL());
        refreshed = true;
        inks = {{1, "cyan"}, {2, "magenta"}, {3, "yellow"}, {4, "black"}, {5, "waste supply"}};
    } else {
        qmx::printErr(u"qmx4: product %ws has no status monitor (type \"%ws\")\n", product->getID(), type);
        return 1;
    }

    qmx::printOut(u"Printer       %ws\nProduct       %ws (status monitor %ws)\n", printerName, product->getID(), type);
    if (!refreshed && !monitor->refreshStatus()) {
        qmx::printErr("qmx4: the printer's status cannot be read (qmx4 -v shows why, where the monitor says)\n");
        return 1;
    }
    for (const Ink& ink : inks) qmx::printOut("%-13s %d %%\n", ink.name, monitor->getInkLevel(ink.index));
    qmx::printOut("%-13s %d %%\n", "collector", monitor->getCollectorLevel());
    qmx::printOut(u"State         %ws\n", monitor->getPrinterStatus());
    return 0;
}

RegisterCommand reg({"ink", "PRINTER", "refresh the printer's status monitor and show ink levels, collector level and state", run, true});

}  // namespace
