#pragma once
// Diagnostics port: the lines the suite's libraries print about their own work ("loading : ...",
// "Fatal parsing error at line N", "FindFirstFileEx failed (2)", ...), each with the stream it was
// written for. Nobody reads them in normal use; a program decides where they go (JobFeeder4: the
// process's streams; qmx4: standard error with -v, else nowhere; tests: a recording).
#include <string_view>

#include "platform/ports/Console.h"

namespace qmx {

class QMX4_EXPORT Diagnostics {
public:
    virtual ~Diagnostics() = default;
    virtual void write(Stream stream, std::string_view utf8) = 0;
};

using DiagnosticsPort = PortSlot<Diagnostics>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Diagnostics)

namespace qmx {

template <class F, class... A>
void diagOut(const F& format, const A&... args) { printTo<Diagnostics>(Stream::out, format, args...); }
template <class F, class... A>
void diagErr(const F& format, const A&... args) { printTo<Diagnostics>(Stream::err, format, args...); }

}  // namespace qmx
