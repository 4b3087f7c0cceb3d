// qmx4 ink PRINTER: refreshes the status monitor that the printer's product names and shows the
// ink levels, the waste-ink collector level and the printer's state; a refresh that fails is said
// in one line (exit 1), never shown as levels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AficioInkMonitor.h"
#include "Command.h"
#include "InkMonUI.h"
#include "IppInkMonitor.h"
#include "MutohTFTPStatusMon.h"
#include "PrinterProduct.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "product/Product.h"

namespace {

// A level above 100 (a garbled answer) is no number to show: unknown, as no level is.
void printLevel(const std::u16string& name, std::int32_t level) {
    qmx::printOut(u"%-13ws %ws\n", name, levelText(level > 100 ? -1 : level));
}

int run(const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError("ink");
    const std::u16string printerName = qmx::fromUtf8(args[0]);
    std::unique_ptr<Product> product = productOfPrinter(printerName);
    if (!product) return 1;

    const std::u16string type = product->getStatusMonType();
    std::unique_ptr<InkMonitor> monitor;
    bool refreshed = false;  // the status-library monitor refreshes when it is made
    if (type == u"MutohTFTP" || type == u"MutohProPhoto") {
        monitor = std::make_unique<MutohTFTPStatusMon>(printerName);
    } else if (type == u"AficioAPI") {
        monitor = std::make_unique<AficioInkMonitor>(printerName, product->getStatusMonRicohDLL());
        refreshed = true;
    } else if (type == u"IPP") {
        monitor = std::make_unique<IppInkMonitor>(printerName);
    } else {
        qmx::printErr(u"qmx4: product %ws has no status monitor (type \"%ws\")\n", product->getID(), type);
        return 1;
    }

    qmx::printOut(u"Printer       %ws\nProduct       %ws (status monitor %ws)\n", printerName, product->getID(), type);
    if ((!refreshed && !monitor->refreshStatus()) || !monitor->getFailure().empty()) {
        const std::u16string& why = monitor->getFailure();
        qmx::printErr(u"qmx4: the printer's status cannot be read: %ws\n", why.empty() ? u"the monitor gives no reason" : why);
        return 1;
    }
    if (auto* ipp = dynamic_cast<IppInkMonitor*>(monitor.get())) {
        if (ipp->supplies().inks.empty()) qmx::printOut("(the printer reports no inks)\n");
        for (const IppSupply& ink : ipp->supplies().inks) printLevel(ink.name, ink.level);
        if (ipp->hasCollector()) printLevel(u"collector", ipp->getCollectorLevel());
    } else if (type == u"AficioAPI") {
        // The library's five supplies, the waste one among them.
        const char16_t* const supplies[] = {u"cyan", u"magenta", u"yellow", u"black", u"waste supply"};
        for (int i = 0; i < 5; ++i) printLevel(supplies[i], monitor->getInkLevel(i + 1));
        printLevel(u"collector", monitor->getCollectorLevel());
    } else {
        for (const InkMonUI::InkName& ink : InkMonUI::inkNames(type)) printLevel(ink.name, monitor->getInkLevel(ink.index));
        printLevel(u"collector", monitor->getCollectorLevel());
    }
    qmx::printOut(u"State         %ws\n", monitor->getPrinterStatus());
    return 0;
}

RegisterCommand reg({"ink", "PRINTER", "refresh the printer's status monitor and show ink levels, collector level and state", run, true});

}  // namespace
