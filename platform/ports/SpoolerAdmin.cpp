#include "platform/ports/SpoolerAdmin.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::SpoolerAdmin, SpoolerAdmin)
