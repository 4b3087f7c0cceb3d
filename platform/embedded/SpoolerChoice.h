#pragma once
// The one place where a program that can print to the system's queues picks its spooler: with
// QMX4_SPOOLER=cups the CUPS adapters (a plugin, loaded only then) replace the embedded spooler and
// its administration for this object's lifetime (the printers then belong to the system; the
// registry and services stay the machine's). Unset, empty or "embedded": the embedded spooler
// stays. Printers' status over IPP is asked through the same plugin either way, loaded at the
// first question when the embedded spooler stays: of the system's queues only when they are the
// printers.
#include <memory>
#include <string>

#include "platform/cups/CupsPlugin.h"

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
    bool serverUnreachable() const { return chosen_ && cups_ && !cups_->reachable(); }
    // The CUPS server as a person names it ("HOST:PORT", or a local socket's path); empty when
    // the plugin is not loaded.
    static std::string serverName();
    // The choice made in this process's main; null before it and after it ends.
    static const SpoolerChoice* active();

private:
    // IPP status while the embedded spooler stays: the plugin is loaded by the first question.
    class StatusOnDemand : public PrinterStatus {
    public:
        explicit StatusOnDemand(SpoolerChoice& choice) : choice_(choice) {}
        IppQueryResult getPrinterAttributes(const std::string& printer, IppPrinterAttributes& attributes) override;

    private:
        SpoolerChoice& choice_;
    };

    // The plugin's adapters, loaded on the first call; null when it cannot be loaded.
    CupsFamily* cups();

    std::unique_ptr<CupsFamily> cups_;
    bool loadTried_ = false;
    StatusOnDemand statusOnDemand_{*this};
    std::string value_;
    bool known_ = true;
    bool chosen_ = false;
    Spooler* previousSpooler_ = nullptr;
    SpoolerAdmin* previousAdmin_ = nullptr;
    QueueAdmin* previousQueues_ = nullptr;
    PrinterStatus* previousStatus_ = nullptr;
};

}  // namespace qmx
