// The entry of the CUPS plugin: every adapter of the family, for the program that loaded it.
#include "platform/cups/CupsPlugin.h"

#include "platform/cups/CupsConnection.h"
#include "platform/cups/CupsSpooler.h"

namespace {

class CupsAdapters : public qmx::CupsFamily {
public:
    qmx::Spooler& spooler() override { return spooler_; }
    bool reachable() override { return spooler_.reachable(); }
    std::string serverName() override { return qmx::CupsConnection::serverName(); }

private:
    qmx::CupsSpooler spooler_;
};

}  // namespace

extern "C" QMX4_EXPORT qmx::CupsFamily* qmx4CupsFamily() { return new CupsAdapters; }
