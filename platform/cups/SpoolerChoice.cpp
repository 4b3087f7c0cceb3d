#include "platform/cups/SpoolerChoice.h"

#include <cstdlib>

namespace qmx {

SpoolerChoice::SpoolerChoice() {
    const char* v = std::getenv("QMX4_SPOOLER");
    value_ = v ? v : "";
    if (value_ == "cups") {
        previousSpooler_ = SpoolerPort::install(&cups_);
        previousAdmin_ = MachineAdminPort::install(nullptr);
        previousQueues_ = QueueAdminPort::install(&queues_);
        status_.answerQueues(true);
        chosen_ = true;
    } else {
        known_ = value_.empty() || value_ == "embedded";
    }
    previousStatus_ = PrinterStatusPort::install(&status_);
}

SpoolerChoice::~SpoolerChoice() {
    PrinterStatusPort::install(previousStatus_);
    if (!chosen_) return;
    QueueAdminPort::install(previousQueues_);
    SpoolerPort::install(previousSpooler_);
    MachineAdminPort::install(previousAdmin_);
}

}  // namespace qmx
