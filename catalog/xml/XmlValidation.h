#pragma once
// Schema validation: the schemas are loaded into a grammar pool and documents are checked against
// those grammars only (schema locations named inside a document are not followed). Problems are
// printed on standard error; the first failing schema or document ends the check.
#include <string>
#include <vector>

#include "platform/ports/Export.h"

QMX4_EXPORT bool validateAgainstSchemas(const std::vector<std::u16string>& documents, const std::vector<std::u16string>& schemas);
QMX4_EXPORT bool validateStringAgainstSchemas(const std::u16string& text, const std::vector<std::u16string>& schemas);
