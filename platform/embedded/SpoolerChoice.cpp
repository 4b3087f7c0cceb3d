/*
 * Picks the spooler from QMX4_SPOOLER and installs the matching adapters into the ports for the
 * object's lifetime. The adapter family is loaded from the CUPS plugin at most once. The status
 * port gets either the plugin's status adapter or StatusOnDemand, which loads the plugin at its
 * first question. The destructor puts back exactly what the constructor replaced. activeChoice
 * lets the static members reach the living object.
 */
#include "platform/embedded/SpoolerChoice.h"

#include <cstdlib>

#include "platform/embedded/Plugin.h"

namespace qmx {

namespace {
const SpoolerChoice* activeChoice = nullptr;
}  // namespace

SpoolerChoice::SpoolerChoice() {
    activeChoice = this;
    const char* v = std::getenv("QMX4_SPOOLER");
    value_ = v ? v : "";
    // "cups" leaves known_ true even when the plugin fails to load. In that case it falls through
    // to StatusOnDemand below.
    if (value_ == "cups") {
        chosen_ = true;
        if (CupsFamily* family = cups()) {
            previousSpooler_ = SpoolerPort::install(&family->spooler());
            previousAdmin_ = SpoolerAdminPort::install(&family->spoolerAdmin());
            previousQueues_ = QueueAdminPort::install(&family->queueAdmin());
            previousStatus_ = PrinterStatusPort::install(&family->printerStatus(true));
            return;
        }
    } else {
        // Any other value keeps the embedded spooler, with known_ false.
        known_ = value_.empty() || value_ == "embedded";
    }
    previousStatus_ = PrinterStatusPort::install(&statusOnDemand_);
}

SpoolerChoice::~SpoolerChoice() {
    // The status port is restored in every case, and the other three only when the constructor
    // installed them. All of this happens before cups_ is freed after the body.
    PrinterStatusPort::install(previousStatus_);
    activeChoice = nullptr;
    if (!chosen_ || !cups_) return;
    QueueAdminPort::install(previousQueues_);
    SpoolerPort::install(previousSpooler_);
    SpoolerAdminPort::install(previousAdmin_);
}

CupsFamily* SpoolerChoice::cups() {
    if (!loadTried_) {
        // Set before loading, so a failed load is not tried again and its error line appears once.
        loadTried_ = true;
        if (auto* make = pluginFunction<CupsPluginEntry>(cupsPluginFile, cupsPluginEntry)) cups_.reset(make());
    }
    return cups_.get();
}

IppQueryResult SpoolerChoice::StatusOnDemand::getPrinterAttributes(const std::string& printer,
                                                                   IppPrinterAttributes& attributes) {
    if (CupsFamily* family = choice_.cups()) return family->printerStatus(false).getPrinterAttributes(printer, attributes);
    IppQueryResult result;
    // Without the plugin, every question answers noClient.
    result.outcome = IppQuery::noClient;
    return result;
}

std::string SpoolerChoice::serverName() {
    return activeChoice && activeChoice->cups_ ? activeChoice->cups_->serverName() : std::string();
}

const SpoolerChoice* SpoolerChoice::active() { return activeChoice; }

}  // namespace qmx
