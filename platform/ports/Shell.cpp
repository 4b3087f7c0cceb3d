/*
 * Lets the shell open only http or https addresses. openWebAddress checks the text with
 * isWebAddress, prints a line and answers SE_ERR_ACCESSDENIED for anything else, and hands valid
 * addresses to the current Shell adapter.
 */
#include "platform/ports/Shell.h"

#include <atomic>

#include "platform/ports/Console.h"

QMX4_DEFINE_PORT(qmx::Shell, Shell)

namespace qmx {

namespace {

bool startsWithNoCase(wstring_view text, wstring_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        // Only ASCII A to Z in the text are lowered, so each prefix must already be lowercase.
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isWebAddress(wstring_view text) {
    std::size_t rest;
    if (startsWithNoCase(text, u"http://")) rest = 7;
    else if (startsWithNoCase(text, u"https://")) rest = 8;
    else return false;
    if (text.size() == rest) return false;
    // Scans the whole text, scheme included, rejecting spaces, control characters and DEL.
    for (char16_t c : text)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

std::intptr_t openWebAddress(WindowHandle owner, wstring_view address, int showCommand) {
    if (!isWebAddress(address)) {
        printErr(u"Refused to open \"%ws\": not an http or https address\n", address);
        return SE_ERR_ACCESSDENIED;
    }
    return ShellPort::current().shellExecute(owner, u"open", address, u"", u"", showCommand);
}

}  // namespace qmx
