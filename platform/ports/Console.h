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

// A formatted print to a port that takes UTF-8 text per stream (the console, the diagnostics).
template <class P, class... A>
void printTo(Stream stream, std::string_view format, const A&... args) {
    PortSlot<P>::current().write(stream, nformat(format, args...));
}
template <class P, class... A>
void printTo(Stream stream, wstring_view format, const A&... args) {
    PortSlot<P>::current().write(stream, toUtf8(wformat(format, args...)));
}

template <class F, class... A>
void printOut(const F& format, const A&... args) { printTo<Console>(Stream::out, format, args...); }
template <class F, class... A>
void printErr(const F& format, const A&... args) { printTo<Console>(Stream::err, format, args...); }

}  // namespace qmx
