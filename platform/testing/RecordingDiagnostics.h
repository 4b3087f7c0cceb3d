#pragma once
// For tests: keeps the suite's diagnostic lines, per stream; installed for its lifetime.
#include <string>

#include "platform/ports/Diagnostics.h"

namespace qmx {

class RecordingDiagnostics : public Diagnostics {
public:
    RecordingDiagnostics() : scope_(*this) {}
    void write(Stream stream, std::string_view utf8) override { (stream == Stream::out ? out : err) += utf8; }

    std::string out;
    std::string err;

private:
    ScopedAdapter<Diagnostics> scope_;
};

}  // namespace qmx
