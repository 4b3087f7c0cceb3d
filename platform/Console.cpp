/*
 * Makes StdioConsole the default Console adapter, which writes the UTF-8 bytes unchanged to stdout
 * or stderr.
 */
#include "platform/Console.h"

#include <atomic>
#include <cstdio>
#include <memory>

QMX4_DEFINE_PORT(qmx::Console, Console)

namespace qmx {

std::unique_ptr<Console> Console::makeDefault() { return std::make_unique<StdioConsole>(); }

void StdioConsole::write(Stream stream, std::string_view utf8) {
    std::FILE* f = stream == Stream::out ? stdout : stderr;
    std::fwrite(utf8.data(), 1, utf8.size(), f);
    // Flushed on every write, so output appears at once.
    std::fflush(f);
}

}  // namespace qmx
