// qmx4 ink PRINTER: refreshes the status monitor that the printer's product names and shows the
// ink levels, the waste-ink collector level and the printer's state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AficioInkMonitor.h"
#include "Command.h"
#include "MutohTFTPStatusMon.h"
#include "PrinterProduct.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "product/Product.h"

namespace {

struct Ink {
    std::int32_t index;
    const char* name;
};

// A percentage; anything else (no level, a garbled answer) is no number to show.
void showLevel(const char* name, std::int32_t level) {
    if (level >= 0 && level <= 100) qmx::printOut("%-13s %d %%\n", name, level);
    else qmx::printOut("%-13s unknown\n", name);
}

int run(const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError("ink");
    const std::u16string printerName = qmx::fromUtf8(args[0]);
    std::unique_ptr<Product> product = productOfPrinter(printerName);
    if (!product) return 1;

    const std::u16string type = product->getStatusMonType();
    std::unique_ptr<InkMonitor> monitor;
    std::vector<Ink> inks;
    if (type == u"MutohTFTP" || type == u"MutohProPhoto") {
        monitor = std::make_unique<MutohTFTPStatusMon>(printerName);
        inks = {{1, "slot 1"}, {2, "slot 2"}, {3, "slot 3"}, {4, "slot 4"},
                {5, "slot 5"}, {6, "slot 6"}, {7, "slot 7"}, {8, "slot 8"}};
    } else if (type == u"AficioAPI") {
        monitor = std::make_unique<AficioInkMonitor>(printerName, product->getStatusMonRicohDLL());
        inks = {{1, "cyan"}, {2, "magenta"}, {3, "yellow"}, {4, "black"}, {5, "waste supply"}};
    } else {
        qmx::printErr(u"qmx4: product %ws has no status monitor (type \"%ws\")\n", product->getID(), type);
        return 1;
    }

    qmx::printOut(u"Printer       %ws\nProduct       %ws (status monitor %ws)\n", printerName, product->getID(), type);
    // Asked again, as the dialog does, for this refresh's own answer.
    if (!monitor->refreshStatus()) {
        qmx::printErr("qmx4: the printer's status cannot be read (qmx4 -v shows why, where the monitor says)\n");
        return 1;
    }
    for (const Ink& ink : inks) showLevel(ink.name, monitor->getInkLevel(ink.index));
    showLevel("collector", monitor->getCollectorLevel());
    qmx::printOut(u"State         %ws\n", monitor->getPrinterStatus());
    return 0;
}

RegisterCommand reg({"ink", "PRINTER", "refresh the printer's status monitor and show ink levels, collector level and state", run, true});

}  // namespace
