/*
 * Reports a fatal parse error's line on the console, then rethrows it to end the parse.
 */
#include "xml/XmlDOMErrorHandler.h"

#include <xercesc/sax/SAXParseException.hpp>

#include "platform/ports/Diagnostics.h"

void XmlDOMErrorHandler::fatalError(const xercesc::SAXParseException& exc) {
    qmx::diagOut("Fatal parsing error at line %d\n", static_cast<long long>(exc.getLineNumber()));
    throw exc;
}
