#pragma once
// Queue administration on the system's CUPS server: CUPS-Add-Modify-Printer with the PPD sent as
// the request's document (what lpadmin -P does), then enabled and accepting (lpadmin -E);
// CUPS-Delete-Printer.
#include "platform/ports/QueueAdmin.h"

namespace qmx {

class QMX4_EXPORT CupsQueueAdmin : public QueueAdmin {
public:
    QueueChange addQueue(const std::string& name, const std::string& deviceUri, const std::string& ppd) override;
    QueueChange removeQueue(const std::string& name) override;
};

}  // namespace qmx
