/*
 * Prints report headings and rows whose labels are padded to 22 columns. Numbers come from a
 * callback, so a bad text cannot end the command. Control characters are escaped for the terminal.
 */
#include "Report.h"

#include <stdexcept>

#include "platform/ports/Console.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"

void heading(const char* title) { qmx::printOut("\n%s\n", title); }

void row(const char* label, const std::u16string& value) {
    qmx::printOut(u"  %-22s %ws\n", qmx::fromUtf8(label), value);
}

void row(const char* label, bool value) { row(label, std::u16string(value ? u"yes" : u"no")); }

void number(const char* label, const std::function<long long()>& read, const std::optional<std::u16string>& stored) {
    try {
        row(label, qmx::wformat(u"%I64d", read()));
    } catch (const std::exception& e) {
        row(label, stored ? *stored : qmx::fromUtf8(std::string("(not a number: ") + e.what() + ")"));
    }
}

std::u16string shownText(const std::u16string& text) {
    std::u16string shown;
    for (char16_t c : text) {
        // Escapes C0 controls, DEL and the range up to 0x9F; a tab becomes \x09, and every other
        // unit passes as it is.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) shown += qmx::wformat(u"\\x%02X", static_cast<unsigned>(c));
        else shown += c;
    }
    return shown;
}
