#pragma once
#include "platform/ports/Console.h"
#include "platform/ports/Diagnostics.h"

namespace qmx {

// Standard output and standard error of the process, UTF-8.
class QMX4_EXPORT StdioConsole : public Console {
public:
    void write(Stream stream, std::string_view utf8) override;
    bool isTerminal(Stream stream) const override;
};

// Diagnostics on the streams they were written for (JobFeeder4), all on standard error (qmx4 -v),
// or nowhere (qmx4 without -v).
class QMX4_EXPORT StdioDiagnostics : public Diagnostics {
public:
    enum class Mode { asWritten, allToStandardError, silent };
    explicit StdioDiagnostics(Mode mode = Mode::asWritten) : mode_(mode) {}
    void write(Stream stream, std::string_view utf8) override;

private:
    Mode mode_;
};

}  // namespace qmx
