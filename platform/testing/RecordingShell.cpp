/*
 * Copies each request's strings into requests, so they stay readable after the views end, and
 * answers 42.
 */
#include "platform/testing/RecordingShell.h"

namespace qmx {

std::intptr_t RecordingShell::shellExecute(WindowHandle, wstring_view operation, wstring_view file,
                                           wstring_view parameters, wstring_view directory, int showCommand) {
    requests.push_back({wstring(operation), wstring(file), wstring(parameters), wstring(directory), showCommand});
    return 42;
}

}  // namespace qmx
