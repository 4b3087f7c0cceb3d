#pragma once
#include <xercesc/dom/DOMErrorHandler.hpp>

#include "platform/ports/Export.h"

#include <string>

// Error handler of one validation pass: prints every problem on standard error and remembers
// whether anything worse than a warning was seen, and the first such problem.
class QMX4_EXPORT error_handler : public xercesc::DOMErrorHandler {
public:
    bool failed = false;
    std::u16string firstError;  // as reported, without the line end

    bool handleError(const xercesc::DOMError& error) override;
    // One problem in the same form: "URI:LINE:COLUMN error: MESSAGE", or without a URI (a document
    // from a string) "error: MESSAGE".
    void report(const XMLCh* uri, XMLFileLoc line, XMLFileLoc column, bool warning, const XMLCh* message);
};
