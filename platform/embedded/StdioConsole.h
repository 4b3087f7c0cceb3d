#pragma once
#include "platform/ports/Console.h"
#include "platform/ports/Diagnostics.h"

namespace qmx {

// Standard output and standard error of the process, UTF-8. Each write reaches the stream at once,
// unless standard output is buffered: then it is written when the buffer fills, before anything
// goes to standard error (so the two keep their order on one terminal), before another process
// starts (flushStandardOutput) and when the program ends.
class QMX4_EXPORT StdioConsole : public Console {
public:
    void write(Stream stream, std::string_view utf8) override;
    bool isTerminal(Stream stream) const override;
    void bufferOutput() { buffered_ = true; }

private:
    bool buffered_ = false;
};

// Writes what standard output holds; false when it could not be written.
QMX4_EXPORT bool flushStandardOutput();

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
