// The entry of the CUPS plugin: every adapter of the family, for the program that loaded it.
#include "platform/cups/CupsPlugin.h"

#include "platform/cups/CupsConnection.h"
#include "platform/cups/CupsPrinterStatus.h"
#include "platform/cups/CupsQueueAdmin.h"
#include "platform/cups/CupsSpooler.h"
#include "platform/cups/CupsSpoolerAdmin.h"

namespace {

// One object owns all four adapters, so every accessor hands out a reference that lives as long as
// the family object.
class CupsAdapters : public qmx::CupsFamily {
public:
    qmx::Spooler& spooler() override { return spooler_; }
    qmx::SpoolerAdmin& spoolerAdmin() override { return admin_; }
    qmx::QueueAdmin& queueAdmin() override { return queues_; }
    // One status adapter is shared, so each call resets, for every holder of the reference,
    // whether queue names are answered.
    qmx::PrinterStatus& printerStatus(bool queues) override {
        status_.answerQueues(queues);
        return status_;
    }
    bool reachable() override { return spooler_.reachable(); }
    std::string serverName() override { return qmx::CupsConnection::serverName(); }

private:
    qmx::CupsSpooler spooler_;
    qmx::CupsSpoolerAdmin admin_;
    qmx::CupsQueueAdmin queues_;
    // Starts out refusing queue names until printerStatus says otherwise.
    qmx::CupsPrinterStatus status_{false};
};

}  // namespace

extern "C" QMX4_EXPORT qmx::CupsFamily* qmx4CupsFamily() { return new CupsAdapters; }
