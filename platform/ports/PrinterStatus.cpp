/*
 * Defines the PrinterStatus port slot and isIppAddress, which accepts a scheme prefix in any
 * letter case only when text follows it.
 */
#include "platform/ports/PrinterStatus.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::PrinterStatus, PrinterStatus)

namespace qmx {

namespace {

// prefix must be lowercase; only ASCII capitals of text are folded.
bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isIppAddress(const std::string& text) {
    return (startsWithNoCase(text, "ipp://") && text.size() > 6) || (startsWithNoCase(text, "ipps://") && text.size() > 7);
}

}  // namespace qmx
