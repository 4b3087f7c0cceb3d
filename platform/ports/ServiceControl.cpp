#include "platform/ports/ServiceControl.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::ServiceControl, ServiceControl)
