#pragma once
#include <xercesc/dom/DOMErrorHandler.hpp>

#include "platform/ports/Export.h"

// Error handler of one validation pass: prints every problem on standard error and remembers
// whether anything worse than a warning was seen.
class QMX4_EXPORT error_handler : public xercesc::DOMErrorHandler {
public:
    bool failed = false;

    bool handleError(const xercesc::DOMError& error) override;
    // One problem in the same form: "URI:LINE:COLUMN error: MESSAGE", or without a URI (a document
    // from a string) "error: MESSAGE".
    void report(const XMLCh* uri, XMLFileLoc line, XMLFileLoc column, bool warning, const XMLCh* message);
};
