/*
 * Writes UTF-8 text to standard output or error. Every write to standard error first flushes
 * standard output, so the two keep their order. Standard output may be left buffered when asked.
 */
#include "platform/embedded/StdioConsole.h"

#include <unistd.h>

#include <cstdio>

namespace qmx {

namespace {

void writeTo(Stream stream, std::string_view utf8, bool buffered = false) {
    // Standard output is flushed even when it is unbuffered, which costs nothing if it is empty.
    if (stream == Stream::err) std::fflush(stdout);
    std::FILE* f = stream == Stream::out ? stdout : stderr;
    std::fwrite(utf8.data(), 1, utf8.size(), f);
    if (!buffered) std::fflush(f);
}

}  // namespace

// ferror also catches a failure from an earlier buffered write.
bool flushStandardOutput() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

void StdioConsole::write(Stream stream, std::string_view utf8) { writeTo(stream, utf8, buffered_ && stream == Stream::out); }

bool StdioConsole::isTerminal(Stream stream) const { return ::isatty(stream == Stream::out ? 1 : 2) == 1; }

void StdioDiagnostics::write(Stream stream, std::string_view utf8) {
    switch (mode_) {
    case Mode::asWritten: writeTo(stream, utf8); break;
    // Sending to standard error still flushes standard output first.
    case Mode::allToStandardError: writeTo(Stream::err, utf8); break;
    case Mode::silent: break;
    }
}

}  // namespace qmx
