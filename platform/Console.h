#pragma once
// Console port: formatted narrow and wide prints to standard output and standard error.
#include <memory>
#include <string_view>

#include "platform/Format.h"
#include "platform/Port.h"

namespace qmx {

enum class Stream { out, err };

class Console {
public:
    virtual ~Console() = default;
    virtual void write(Stream stream, std::string_view utf8) = 0;

    static std::unique_ptr<Console> makeDefault();
};

using ConsolePort = PortSlot<Console>;

// Standard output and standard error of the process, UTF-8.
class StdioConsole : public Console {
public:
    void write(Stream stream, std::string_view utf8) override;
};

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
