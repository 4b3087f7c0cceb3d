// The printf-style formatter of the suite (qmx::formatArgs, behind wformat, wformatN and every
// console line) with a format and four typed arguments from the input: texts (wide and narrow,
// any bytes), integers of every size, floating-point numbers, and the buffer size of wformatN.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <string>

#include "platform/ports/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::size_t buffer = in.ConsumeIntegralInRange<std::size_t>(0, 300);
    const std::u16string format = qmx::fromUtf8(in.ConsumeRandomLengthString(64));
    std::array<std::string, 4> narrow;
    std::array<std::u16string, 4> wide;
    std::array<qmx::FormatArg, 4> args;
    for (std::size_t i = 0; i < args.size() && in.remaining_bytes() > 0; ++i) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0: args[i] = in.ConsumeIntegral<std::int32_t>(); break;
        case 1: args[i] = in.ConsumeIntegral<std::int64_t>(); break;
        case 2: args[i] = in.ConsumeIntegral<std::uint64_t>(); break;
        case 3: args[i] = in.ConsumeFloatingPoint<double>(); break;
        case 4: narrow[i] = in.ConsumeRandomLengthString(64), args[i] = qmx::FormatArg(narrow[i]); break;
        default: wide[i] = qmx::fromUtf8(in.ConsumeRandomLengthString(64)), args[i] = qmx::FormatArg(wide[i]); break;
        }
    }
    std::u16string out = qmx::formatArgs(buffer, format, {args[0], args[1], args[2], args[3]});
    if (buffer != 0 && out.size() >= buffer) __builtin_trap();  // wformatN keeps within its buffer
    qmx::toUtf8(out);
    return 0;
}
