#pragma once
// Schema validation: documents are checked against the grammars of the schemas only (schema
// locations named inside a document are not followed). The grammars are compiled once per process
// and list of schema files, and again when one of the files changes. Every call says "loading : "
// for each schema and "parsing : " for each document; problems are printed on standard error, and
// the first failing schema or document ends the check.
#include <string>
#include <vector>

#include "platform/ports/Export.h"
#include "xml/XmlHandle.h"

// The first error the last check of this thread found, as it was reported ("FILE:LINE:COLUMN error:
// MESSAGE"); empty when that check found none. For a person told why a file was refused.
QMX4_EXPORT std::u16string lastValidationError();

QMX4_EXPORT bool validateAgainstSchemas(const std::vector<std::u16string>& documents, const std::vector<std::u16string>& schemas);
QMX4_EXPORT bool validateStringAgainstSchemas(const std::u16string& text, const std::vector<std::u16string>& schemas);

// A validated load: the file is read and parsed once, and the document that was checked is the one
// handed out (as written: comments, whitespace and values as in the file). Null when the file is
// not valid, with the same lines as validateAgainstSchemas.
QMX4_EXPORT DocumentHandle loadValidatedFile(const std::u16string& path, const std::vector<std::u16string>& schemas);
// The same for the bytes of a file held in memory (their encoding read from them, as for a file);
// `name` stands for them in the messages.
QMX4_EXPORT DocumentHandle loadValidatedBytes(std::string bytes, const std::u16string& name, const std::vector<std::u16string>& schemas);
// The same for a document held as text (parsed as UTF-16).
QMX4_EXPORT DocumentHandle loadValidatedString(const std::u16string& text, const std::vector<std::u16string>& schemas);
