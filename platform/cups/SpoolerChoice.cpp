#include "platform/cups/SpoolerChoice.h"

#include <cstdlib>

namespace qmx {

SpoolerChoice::SpoolerChoice() {
    const char* v = std::getenv("QMX4_SPOOLER");
    value_ = v ? v : "";
    if (value_ == "cups") {
        previousSpooler_ = SpoolerPort::install(&cups_);
        previousAdmin_ = SpoolerAdminPort::install(&admin_);
        chosen_ = true;
    } else {
        known_ = value_.empty() || value_ == "embedded";
    }
}

SpoolerChoice::~SpoolerChoice() {
    if (!chosen_) return;
    SpoolerPort::install(previousSpooler_);
    SpoolerAdminPort::install(previousAdmin_);
}

}  // namespace qmx
