#include "platform/ports/Spooler.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::Spooler, Spooler)
