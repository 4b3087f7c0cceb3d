#pragma once
#include <string>
#include <vector>

#include "platform/ports/Shell.h"

namespace qmx {

// For tests: writes down every request and opens nothing; installed for its lifetime.
class RecordingShell : public Shell {
public:
    struct Request {
        wstring operation, file, parameters, directory;
        int showCommand = 0;
    };

    RecordingShell() : scope_(*this) {}
    std::intptr_t shellExecute(WindowHandle owner, wstring_view operation, wstring_view file, wstring_view parameters,
                               wstring_view directory, int showCommand) override;

    std::vector<Request> requests;

private:
    ScopedAdapter<Shell> scope_;
};

}  // namespace qmx
