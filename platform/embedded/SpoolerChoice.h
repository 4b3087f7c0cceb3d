#pragma once
// The one place where a program that can print to the system's queues picks its spooler: with
// QMX4_SPOOLER=cups the CUPS adapter (a plugin, loaded only then) replaces the embedded spooler for
// this object's lifetime, and the embedded machine's administration is withdrawn (the printers
// then belong to the system). Unset, empty or "embedded": the embedded spooler stays.
#include <memory>
#include <string>

#include "platform/cups/CupsPlugin.h"
#include "platform/ports/MachineAdmin.h"

namespace qmx {

class QMX4_EXPORT SpoolerChoice {
public:
    // Made in main after the EmbeddedMachine, before any thread starts.
    SpoolerChoice();
    ~SpoolerChoice();
    SpoolerChoice(const SpoolerChoice&) = delete;
    SpoolerChoice& operator=(const SpoolerChoice&) = delete;

    // False when QMX4_SPOOLER names no spooler of this build (the embedded one then stays);
    // `value` is what it said.
    bool known() const { return known_; }
    const std::string& value() const { return value_; }
    // True when CUPS is chosen but its plugin cannot be loaded (a line on standard error said so).
    bool pluginMissing() const { return chosen_ && !cups_; }
    // True when CUPS is chosen and its server cannot be reached.
    bool serverUnreachable() const { return cups_ && !cups_->reachable(); }
    // The CUPS server as a person names it ("HOST:PORT", or a local socket's path); empty when
    // CUPS is not chosen.
    static std::string serverName();
    // The choice made in this process's main; null before it and after it ends.
    static const SpoolerChoice* active();

private:
    std::unique_ptr<CupsFamily> cups_;
    std::string value_;
    bool known_ = true;
    bool chosen_ = false;
    Spooler* previousSpooler_ = nullptr;
    MachineAdmin* previousAdmin_ = nullptr;
};

}  // namespace qmx
