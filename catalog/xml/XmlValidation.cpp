#include "xml/XmlValidation.h"

#include <functional>
#include <optional>

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/ports/Diagnostics.h"
#include "xml/SchemaCache.h"
#include "xml/ValidatingParser.h"
#include "xml/ValidationBatch.h"
#include "xml/XmlFileSource.h"
#include "xml/XmlSession.h"

using namespace xercesc;

namespace {

using Check = std::function<bool(ValidatingParser&, error_handler&)>;

thread_local std::u16string lastError;

// Runs `check` with a validating parser over the grammars of `schemas`; false when the library is
// not there or a schema cannot be loaded. In a batch, what its first check against the list used.
bool withSchemas(const std::vector<std::u16string>& schemas, const Check& check) {
    lastError.clear();
    if (!XmlSession::ready()) return false;
    ValidationBatch* batch = ValidationBatch::current();
    ValidationBatch::Kept* kept = batch ? batch->find(schemas) : nullptr;
    std::shared_ptr<const SchemaCache::Compiled> compiled;
    if (kept) {
        for (const std::u16string& path : schemas) SchemaCache::sayLoading(path);
        compiled = kept->compiled;
    } else {
        compiled = XmlSession::schemas().get(schemas);
    }
    if (!compiled) {
        lastError = u"the schemas cannot be loaded: " + (schemas.empty() ? std::u16string() : schemas.front());
        return false;
    }
    error_handler handler;
    XmlHandle<ValidatingParser> own;
    ValidatingParser* parser = kept ? kept->parser.get() : nullptr;
    if (parser) {
        reportTo(*parser, handler);
    } else {
        own = makeValidatingParser(compiled->pool.get(), handler);
        parser = own.get();
        if (batch) batch->keep(schemas, {compiled, std::move(own)});
    }
    const bool passed = check(*parser, handler);
    lastError = handler.firstError;
    return passed;
}

// Prints the "parsing" line, then gives the bytes of a file to parse (none: it could not be read,
// which is reported).
XmlHandle<DOMLSInput> inputToCheck(error_handler& handler, const std::u16string& name, std::optional<std::string> bytes) {
    qmx::diagOut(u"parsing : %ws\r\n", name);
    if (!bytes) {
        handler.report(name.c_str(), 0, 0, false, (u"unable to open primary document entity '" + name + u"'").c_str());
        return nullptr;
    }
    return xmlInput(std::move(*bytes), name);
}

DocumentHandle parseBytes(ValidatingParser& parser, error_handler& handler, const std::u16string& name,
                          std::optional<std::string> bytes) {
    auto input = inputToCheck(handler, name, std::move(bytes));
    return input ? parseValidated(parser, *input, handler) : nullptr;
}

DocumentHandle parseFile(ValidatingParser& parser, error_handler& handler, const std::u16string& path) {
    return parseBytes(parser, handler, path, readFileBytes(path));
}

bool scanFile(ValidatingParser& parser, error_handler& handler, const std::u16string& path, XmlFieldReader& fields) {
    auto input = inputToCheck(handler, path, readFileBytes(path));
    return input && scanValidated(parser, *input, handler, fields);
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
        XmlFieldReader nothing({});  // only validity counts: no document is built
        for (const auto& path : documents) {
            if (!scanFile(parser, handler, path, nothing)) return false;
        }
        return true;
    });
}

bool validateStringAgainstSchemas(const std::u16string& text, const std::vector<std::u16string>& schemas) {
    return loadValidatedString(text, schemas) != nullptr;
}

DocumentHandle loadValidatedFile(const std::u16string& path, const std::vector<std::u16string>& schemas) {
    DocumentHandle doc;
    withSchemas(schemas, [&](ValidatingParser& parser, error_handler& handler) {
        doc = parseFile(parser, handler, path);
        return doc != nullptr;
    });
    return doc;
}

bool scanValidatedFile(const std::u16string& path, const std::vector<std::u16string>& schemas, XmlFieldReader& fields) {
    return withSchemas(schemas, [&](ValidatingParser& parser, error_handler& handler) {
        return scanFile(parser, handler, path, fields);
    });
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
