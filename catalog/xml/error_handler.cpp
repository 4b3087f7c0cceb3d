/*
 * Turns each problem into one line and prints it on standard error. Unless the problem is a
 * warning, it sets failed and keeps the first such line. handleError answers true so the parser
 * carries on after each problem.
 */
#include "xml/error_handler.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMLocator.hpp>

#include "platform/ports/Diagnostics.h"
#include "platform/ports/Format.h"

bool error_handler::handleError(const xercesc::DOMError& error) {
    const xercesc::DOMLocator* where = error.getLocation();
    report(where ? where->getURI() : nullptr, where ? where->getLineNumber() : 0, where ? where->getColumnNumber() : 0,
           error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_WARNING, error.getMessage());
    return true;
}

void error_handler::report(const XMLCh* uri, XMLFileLoc line, XMLFileLoc column, bool warning, const XMLCh* message) {
    const char16_t* kind = warning ? u"warning: " : u"error: ";
    const std::u16string text = uri && *uri ? qmx::wformat(u"%ws:%I64u:%I64u %ws%ws", uri, static_cast<unsigned long long>(line),
                                                           static_cast<unsigned long long>(column), kind, message)
                                            : qmx::wformat(u"%ws%ws", kind, message);
    qmx::diagErr(u"%ws\n", text);
    if (warning) return;
    if (!failed) firstError = text;
    failed = true;
}
