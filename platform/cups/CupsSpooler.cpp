#include "platform/cups/CupsSpooler.h"

#include "platform/cups/CupsConnection.h"
#include "platform/cups/CupsPrinter.h"

namespace qmx {

bool CupsSpooler::enumPrinters(std::uint32_t, std::vector<PrinterInfo2>& printers) {
    // Every queue of the server is both local and a connection here: the flags select nothing more.
    CupsConnection connection;
    if (!connection.ok()) return false;
    cups_dest_t* dests = nullptr;
    int count = 0;
    {
        CupsDeadline deadline(connection.http(), CupsConnection::requestSeconds);
        count = cupsGetDests2(connection.http(), &dests);
    }
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        cupsFreeDests(count, dests);
        return false;
    }
    printers.clear();
    for (int i = 0; i < count; ++i) {
        if (dests[i].instance) continue;  // a user's saved options for a queue, not another printer
        PrinterInfo2 info;
        if (CupsPrinter::query(connection, dests[i].name, info)) printers.push_back(std::move(info));
    }
    cupsFreeDests(count, dests);
    return true;
}

bool CupsSpooler::reachable() const { return CupsConnection().answers(); }

std::unique_ptr<PrinterHandle> CupsSpooler::openPrinter(wstring_view name) {
    const std::string queue = toUtf8(name);
    const unsigned unansweredBefore = unansweredRequests();
    CupsConnection connection;
    PrinterInfo2 info;
    whyNotOpened_.clear();
    if (queue.empty() || !CupsPrinter::query(connection, queue, info)) {
        if (unansweredRequests() != unansweredBefore)
            whyNotOpened_ = "the CUPS server " + CupsConnection::serverName() +
                            " cannot be reached; CUPS_SERVER or client.conf names the server";
        return nullptr;
    }
    // The server finds a queue whatever the letter case; what is kept for it goes by its own name.
    return std::make_unique<CupsPrinter>(toUtf8(info.printerName));
}

}  // namespace qmx
