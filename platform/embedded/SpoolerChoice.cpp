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
    if (value_ == "cups") {
        chosen_ = true;
        auto* make = pluginFunction<CupsPluginEntry>(cupsPluginFile, cupsPluginEntry);
        if (!make) return;
        cups_.reset(make());
        previousSpooler_ = SpoolerPort::install(&cups_->spooler());
        previousAdmin_ = MachineAdminPort::install(nullptr);
    } else {
        known_ = value_.empty() || value_ == "embedded";
    }
}

SpoolerChoice::~SpoolerChoice() {
    activeChoice = nullptr;
    if (!cups_) return;
    SpoolerPort::install(previousSpooler_);
    MachineAdminPort::install(previousAdmin_);
}

std::string SpoolerChoice::serverName() {
    return activeChoice && activeChoice->cups_ ? activeChoice->cups_->serverName() : std::string();
}

const SpoolerChoice* SpoolerChoice::active() { return activeChoice; }

}  // namespace qmx
