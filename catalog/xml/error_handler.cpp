#include "xml/error_handler.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMLocator.hpp>

#include "platform/ports/Diagnostics.h"

bool error_handler::handleError(const xercesc::DOMError& error) {
    bool warning = error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_WARNING;
    if (!warning) failed = true;
    const char16_t* kind = warning ? u"warning: " : u"error: ";
    const xercesc::DOMLocator* where = error.getLocation();
    const XMLCh* uri = where ? where->getURI() : nullptr;
    if (uri && *uri) {
        qmx::diagErr(u"%ws:%I64u:%I64u %ws%ws\n", uri, static_cast<unsigned long long>(where->getLineNumber()),
                      static_cast<unsigned long long>(where->getColumnNumber()), kind, error.getMessage());
    } else {
        qmx::diagErr(u"%ws%ws\n", kind, error.getMessage());
    }
    return true;
}
