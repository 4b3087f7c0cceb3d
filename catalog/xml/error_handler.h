#pragma once
#include <xercesc/dom/DOMErrorHandler.hpp>

// Error handler of one validation pass: prints every problem on standard error and remembers
// whether anything worse than a warning was seen.
class error_handler : public xercesc::DOMErrorHandler {
public:
    bool failed = false;

    bool handleError(const xercesc::DOMError& error) override;
    // One problem in the same form: "URI:LINE:COLUMN error: MESSAGE", or without a URI (a document
    // from a string) "error: MESSAGE".
    void report(const XMLCh* uri, XMLFileLoc line, XMLFileLoc column, bool warning, const XMLCh* message);
};
