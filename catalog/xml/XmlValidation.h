#pragma once
// Schema validation: the schemas are loaded into a grammar pool and documents are checked against
// those grammars only (schema locations named inside a document are not followed). Problems are
// printed on standard error; the first failing schema or document ends the check.
#include <string>
#include <string_view>
#include <vector>

bool validateAgainstSchemas(const std::vector<std::u16string>& documents, const std::vector<std::u16string>& schemas);
bool validateStringAgainstSchemas(const std::u16string& text, const std::vector<std::u16string>& schemas);
// A document held in memory as the bytes of a file (its encoding read from the bytes, as for a
// file); `name` stands for it in the messages.
bool validateBytesAgainstSchemas(std::string_view bytes, const std::u16string& name,
                                 const std::vector<std::u16string>& schemas);
