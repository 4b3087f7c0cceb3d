#pragma once
#include <xercesc/sax/HandlerBase.hpp>

// Error handler of the plain parser: reports a fatal error with its line. Warnings and errors are
// ignored, as the plain parser does not validate.
class XmlDOMErrorHandler : public xercesc::HandlerBase {
public:
    // Prints "Fatal parsing error at line N" and abandons the parse (the parser answers no
    // document); the process goes on, so one broken file cannot stop the host.
    void fatalError(const xercesc::SAXParseException& exc) override;
};
