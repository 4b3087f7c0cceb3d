#pragma once
// The one place where a program that can print to the system's queues picks its spooler: with
// QMX4_SPOOLER=cups the CUPS adapter and its administration replace the embedded spooler's for this
// object's lifetime (the printers then belong to the system; the registry and services stay the
// machine's). Printers' status over IPP is asked
// through libcups either way: of the system's queues only when they are the printers.
// Unset, empty or "embedded": the embedded spooler stays.
#include <string>

#include "platform/cups/CupsPrinterStatus.h"
#include "platform/cups/CupsQueueAdmin.h"
#include "platform/cups/CupsSpooler.h"
#include "platform/cups/CupsSpoolerAdmin.h"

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
    // True when CUPS is chosen and its server cannot be reached.
    bool serverUnreachable() const { return chosen_ && !cups_.reachable(); }
    // The CUPS server as a person names it ("HOST:PORT", or a local socket's path).
    static std::string serverName();
    // The choice made in this process's main; null before it and after it ends.
    static const SpoolerChoice* active();

private:
    CupsSpooler cups_;
    CupsSpoolerAdmin admin_;
    CupsQueueAdmin queues_;
    CupsPrinterStatus status_{false};
    std::string value_;
    bool known_ = true;
    bool chosen_ = false;
    Spooler* previousSpooler_ = nullptr;
    SpoolerAdmin* previousAdmin_ = nullptr;
    QueueAdmin* previousQueues_ = nullptr;
    PrinterStatus* previousStatus_ = nullptr;
};

}  // namespace qmx
