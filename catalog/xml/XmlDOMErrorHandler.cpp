#include "xml/XmlDOMErrorHandler.h"

#include <xercesc/sax/SAXParseException.hpp>

#include "platform/Console.h"

void XmlDOMErrorHandler::fatalError(const xercesc::SAXParseException& exc) {
    qmx::printOut("Fatal parsing error at line %d\n", static_cast<long long>(exc.getLineNumber()));
    throw exc;
}
