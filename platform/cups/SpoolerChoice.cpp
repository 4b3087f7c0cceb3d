/*
 * Chooses the spooler from QMX4_SPOOLER when it is constructed. With "cups" it installs the CUPS
 * spooler, spooler administration and queue administration, and keeps the adapters they replace.
 * The CUPS status adapter is installed whatever the choice. The destructor puts back each adapter
 * it replaced and clears the active pointer.
 */
#include "platform/cups/SpoolerChoice.h"

#include <cstdlib>

#include "platform/cups/CupsConnection.h"

namespace qmx {

namespace {
// Set by the constructor and cleared by the destructor. The destructor clears it to null and does
// not restore an earlier choice.
const SpoolerChoice* activeChoice = nullptr;
}  // namespace

SpoolerChoice::SpoolerChoice() {
    activeChoice = this;
    const char* v = std::getenv("QMX4_SPOOLER");
    value_ = v ? v : "";
    if (value_ == "cups") {
        previousSpooler_ = SpoolerPort::install(&cups_);
        previousAdmin_ = SpoolerAdminPort::install(&admin_);
        previousQueues_ = QueueAdminPort::install(&queues_);
        // The status adapter reports on the system's queues only when those queues are the
        // printers.
        status_.answerQueues(true);
        chosen_ = true;
    } else {
        // The comparison is exact, so "CUPS" or "Embedded" count as unknown.
        known_ = value_.empty() || value_ == "embedded";
    }
    previousStatus_ = PrinterStatusPort::install(&status_);
}

SpoolerChoice::~SpoolerChoice() {
    PrinterStatusPort::install(previousStatus_);
    activeChoice = nullptr;
    // Without CUPS, only the status port was replaced.
    if (!chosen_) return;
    QueueAdminPort::install(previousQueues_);
    SpoolerPort::install(previousSpooler_);
    SpoolerAdminPort::install(previousAdmin_);
}

std::string SpoolerChoice::serverName() { return CupsConnection::serverName(); }

const SpoolerChoice* SpoolerChoice::active() { return activeChoice; }

}  // namespace qmx
