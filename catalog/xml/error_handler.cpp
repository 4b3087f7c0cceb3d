#include "xml/error_handler.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMLocator.hpp>

#include "platform/ports/Diagnostics.h"

bool error_handler::handleError(const xercesc::DOMError& error) {
    const xercesc::DOMLocator* where = error.getLocation();
    report(where ? where->getURI() : nullptr, where ? where->getLineNumber() : 0, where ? where->getColumnNumber() : 0,
           error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_WARNING, error.getMessage());
    return true;
}

void error_handler::report(const XMLCh* uri, XMLFileLoc line, XMLFileLoc column, bool warning, const XMLCh* message) {
    if (!warning) failed = true;
    const char16_t* kind = warning ? u"warning: " : u"error: ";
    if (uri && *uri) {
        qmx::diagErr(u"%ws:%I64u:%I64u %ws%ws\n", uri, static_cast<unsigned long long>(line),
                     static_cast<unsigned long long>(column), kind, message);
    } else {
        qmx::diagErr(u"%ws%ws\n", kind, message);
    }
}
