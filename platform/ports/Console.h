#pragma once
// Console port: a program's own report, formatted narrow and wide prints to standard output and
// standard error. The libraries never write here: their lines go through the diagnostics port.
#include <string_view>

#include "platform/ports/Format.h"
#include "platform/ports/Port.h"

namespace qmx {

enum class Stream { out, err };

class QMX4_EXPORT Console {
public:
    virtual ~Console() = default;
    virtual void write(Stream stream, std::string_view utf8) = 0;
    // Whether the stream goes to a person's terminal (a program may then say more).
    virtual bool isTerminal(Stream) const { return false; }
};

using ConsolePort = PortSlot<Console>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Console)

namespace qmx {

template <class... A>
void printOut(std::string_view format, const A&... args) {
    ConsolePort::current().write(Stream::out, nformat(format, args...));
}
template <class... A>
void printOut(wstring_view format, const A&... args) {
    ConsolePort::current().write(Stream::out, toUtf8(wformat(format, args...)));
}
template <class... A>
void printErr(std::string_view format, const A&... args) {
    ConsolePort::current().write(Stream::err, nformat(format, args...));
}
template <class... A>
void printErr(wstring_view format, const A&... args) {
    ConsolePort::current().write(Stream::err, toUtf8(wformat(format, args...)));
}

}  // namespace qmx
