#pragma once
// Administration of the system's print queues (CUPS): a queue made from a printer description
// (PPD) and a device address, enabled and accepting jobs; a queue removed. Installed only where
// the system's queues are the machine's printers.
#include <string>

#include "platform/ports/Port.h"

namespace qmx {

struct QueueChange {
    bool done = false;
    std::string message;  // why not, as the server said it
};

class QMX4_EXPORT QueueAdmin {
public:
    virtual ~QueueAdmin() = default;
    // Makes or replaces the queue `name` sending to `deviceUri`, described by the PPD text.
    virtual QueueChange addQueue(const std::string& name, const std::string& deviceUri, const std::string& ppd) = 0;
    // Removes the queue with its jobs and the driver settings kept for it.
    virtual QueueChange removeQueue(const std::string& name) = 0;
};

using QueueAdminPort = PortSlot<QueueAdmin>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::QueueAdmin)
