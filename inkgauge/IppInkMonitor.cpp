#include "IppInkMonitor.h"

#include <utility>

#include "platform/ports/Format.h"
#include "platform/ports/PrinterStatus.h"
#include "platform/ports/Spooler.h"
#include "platform/ports/Text.h"

namespace {

// The failure of a request to `printer` as one line.
std::u16string failureOf(const qmx::IppQueryResult& r, const std::u16string& printerName) {
    // Every outcome but done gives a one-line reason; done gives an empty text.
    switch (r.outcome) {
    case qmx::IppQuery::unreachable: return qmx::wformat(u"%s cannot be reached", r.host);
    case qmx::IppQuery::timedOut: return qmx::wformat(u"no answer from %s within %i s", r.host, r.waitSeconds);
    case qmx::IppQuery::notFound: return qmx::wformat(u"%s knows no printer \"%ws\"", r.host, printerName);
    case qmx::IppQuery::refused: return qmx::wformat(u"%s refused the status request: %s", r.host, r.message);
    case qmx::IppQuery::noQueues:
        return u"the printer's port has no ipp:// or ipps:// address (its \"HostName\"), and the printer is no CUPS queue";
    case qmx::IppQuery::noClient:
        return u"the suite's CUPS plugin, which asks printers over IPP, cannot be loaded (install the qmx4 package again)";
    case qmx::IppQuery::done: break;
    }
    return {};
}

}  // namespace

IppInkMonitor::IppInkMonitor(std::u16string printer) : InkMonitor(std::move(printer)) {}

IppInkMonitor::~IppInkMonitor() = default;

bool IppInkMonitor::refreshStatus() {
    failure.clear();
    std::string target;
    // Only a port name that is itself an IPP address is taken here; a printer the spooler cannot
    // open ends the refresh at once.
    if (auto printer = qmx::SpoolerPort::current().openPrinter(printerName)) {
        qmx::PrinterInfo2 info;
        if (printer->getPrinter(info) && qmx::isIppAddress(qmx::toUtf8(info.portName))) target = qmx::toUtf8(info.portName);
    } else {
        failure = qmx::noPrinterText(printerName);
        return false;
    }
    // Falls back to the port's HostName when it is an IPP address, else to the printer name, which
    // the query treats as a CUPS queue.
    if (target.empty()) {
        const std::string host = qmx::toUtf8(getAddress());
        target = qmx::isIppAddress(host) ? host : qmx::toUtf8(printerName);
    }
    qmx::IppPrinterAttributes attributes;
    const qmx::IppQueryResult result = qmx::PrinterStatusPort::current().getPrinterAttributes(target, attributes);
    // Returning here leaves supplies_, state_, reasons_ and message_ untouched.
    if (result.outcome != qmx::IppQuery::done) {
        failure = failureOf(result, printerName);
        return false;
    }
    supplies_ = readIppSupplies(attributes);
    state_ = attributes.state;
    reasons_.clear();
    // "none" is dropped; the other reasons are moved out of the local attributes.
    for (std::string& reason : attributes.stateReasons)
        if (reason != "none") reasons_.push_back(std::move(reason));
    message_ = attributes.stateMessage;
    return true;
}

std::int32_t IppInkMonitor::getInkLevel(std::int32_t index) {
    // Indices are 1-based: with three inks, index 4 or 0 gives unknown.
    if (index < 1 || index > getInkCount()) return ipp_level::unknown;
    return supplies_.inks[static_cast<std::size_t>(index - 1)].level;
}

std::int32_t IppInkMonitor::getCollectorLevel() { return supplies_.collector ? supplies_.collector->level : ipp_level::unknown; }

std::u16string IppInkMonitor::getPrinterStatus() {
    std::u16string text = state_ == qmx::ippPrinterIdle         ? u"idle"
                          : state_ == qmx::ippPrinterProcessing ? u"printing"
                          : state_ == qmx::ippPrinterStopped    ? u"stopped"
                                                                  : u"unknown";
    // Example: idle with reasons "media-low" and "toner-low" and message "Ready" gives "idle
    // (media-low, toner-low): Ready".
    for (std::size_t i = 0; i < reasons_.size(); ++i) text += (i == 0 ? u" (" : u", ") + qmx::fromUtf8(reasons_[i]);
    if (!reasons_.empty()) text += u")";
    if (!message_.empty()) text += u": " + qmx::fromUtf8(message_);
    return text;
}
