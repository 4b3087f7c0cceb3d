/*
 * Names a port used with no adapter installed, then aborts the process.
 */
#include "platform/ports/Port.h"

#include <cstdio>
#include <cstdlib>

namespace qmx {

void noAdapterInstalled(const char* port) {
    std::fprintf(stderr, "qmx4: no adapter is installed for the %s port\n", port);
    std::abort();
}

}  // namespace qmx
