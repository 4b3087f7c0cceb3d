/*
 * Validates documents held as files, bytes or UTF-16 text against compiled schemas. Every entry
 * point goes through withSchemas, which clears the thread's last error, takes the grammars from
 * the session's cache and hands a validating parser and a fresh error handler to a check. The
 * parse helpers print the "parsing" line and return the validated document or null, and the
 * handler's first error then becomes lastError. The load functions keep the document of the check,
 * while validateAgainstSchemas stops at the first document that fails.
 */
#include "xml/XmlValidation.h"

#include <functional>
#include <optional>

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/ports/Diagnostics.h"
#include "xml/SchemaCache.h"
#include "xml/ValidatingParser.h"
#include "xml/XmlFileSource.h"
#include "xml/XmlSession.h"

using namespace xercesc;

namespace {

using Check = std::function<bool(ValidatingParser&, error_handler&)>;

// There is one per thread, so a check on one thread never overwrites another thread's error.
thread_local std::u16string lastError;

// Runs `check` with a validating parser over the grammars of `schemas`; false when the library is
// not there or a schema cannot be loaded.
bool withSchemas(const std::vector<std::u16string>& schemas, const Check& check) {
    lastError.clear();
    if (!XmlSession::ready()) return false;
    auto compiled = XmlSession::schemas().get(schemas);
    if (!compiled) {
        // Names only the first schema of the list, or nothing at all when the list is empty.
        lastError = u"the schemas cannot be loaded: " + (schemas.empty() ? std::u16string() : schemas.front());
        return false;
    }
    error_handler handler;
    auto parser = makeValidatingParser(compiled->pool.get(), handler);
    const bool passed = check(*parser, handler);
    // Warnings never set firstError, so a check with warnings only leaves the error empty.
    lastError = handler.firstError;
    return passed;
}

// Prints the "parsing" line, then checks the bytes of a file (none: it could not be read).
DocumentHandle parseBytes(ValidatingParser& parser, error_handler& handler, const std::u16string& name,
                          std::optional<std::string> bytes) {
    qmx::diagOut(u"parsing : %ws\r\n", name);
    if (!bytes) {
        handler.report(name.c_str(), 0, 0, false, (u"unable to open primary document entity '" + name + u"'").c_str());
        return nullptr;
    }
    return parseValidated(parser, *xmlInput(std::move(*bytes), name), handler);
}

DocumentHandle parseFile(ValidatingParser& parser, error_handler& handler, const std::u16string& path) {
    return parseBytes(parser, handler, path, readFileBytes(path));
}

DocumentHandle parseText(ValidatingParser& parser, error_handler& handler, const std::u16string& text) {
    qmx::diagOut(u"parsing : %ws\r\n", text);
    auto* ls = static_cast<DOMImplementationLS*>(DOMImplementationRegistry::getDOMImplementation(u"LS"));
    XmlHandle<DOMLSInput> input(ls->createLSInput());
    input->setEncoding(XMLUni::fgUTF16EncodingString);
    input->setStringData(text.c_str());
    return parseValidated(parser, *input, handler);
}

}  // namespace

std::u16string lastValidationError() { return lastError; }

bool validateAgainstSchemas(const std::vector<std::u16string>& documents, const std::vector<std::u16string>& schemas) {
    return withSchemas(schemas, [&](ValidatingParser& parser, error_handler& handler) {
        for (const auto& path : documents)
            if (!parseFile(parser, handler, path)) return false;
        return true;
    });
}

bool validateStringAgainstSchemas(const std::u16string& text, const std::vector<std::u16string>& schemas) {
    return loadValidatedString(text, schemas) != nullptr;
}

DocumentHandle loadValidatedFile(const std::u16string& path, const std::vector<std::u16string>& schemas) {
    DocumentHandle doc;
    // The result of withSchemas is not needed here: doc stays null when the library or the schemas
    // fail.
    withSchemas(schemas, [&](ValidatingParser& parser, error_handler& handler) {
        doc = parseFile(parser, handler, path);
        return doc != nullptr;
    });
    return doc;
}

DocumentHandle loadValidatedBytes(std::string bytes, const std::u16string& name, const std::vector<std::u16string>& schemas) {
    DocumentHandle doc;
    withSchemas(schemas, [&](ValidatingParser& parser, error_handler& handler) {
        doc = parseBytes(parser, handler, name, std::move(bytes));
        return doc != nullptr;
    });
    return doc;
}

DocumentHandle loadValidatedString(const std::u16string& text, const std::vector<std::u16string>& schemas) {
    DocumentHandle doc;
    withSchemas(schemas, [&](ValidatingParser& parser, error_handler& handler) {
        doc = parseText(parser, handler, text);
        return doc != nullptr;
    });
    return doc;
}
