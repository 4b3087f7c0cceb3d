#include "xml/XmlValidation.h"

#include <functional>
#include <memory>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSInput.hpp>
#include <xercesc/dom/DOMLSParser.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "platform/Console.h"
#include "xml/XmlFileSource.h"
#include "xml/error_handler.h"

using namespace xercesc;

namespace {

DOMImplementationLS* lsImplementation() {
    return static_cast<DOMImplementationLS*>(DOMImplementationRegistry::getDOMImplementation(u"LS"));
}

DOMLSParser* makeValidatingParser(XMLGrammarPool* pool, error_handler& handler) {
    DOMLSParser* p = lsImplementation()->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr,
                                                        XMLPlatformUtils::fgMemoryManager, pool);
    DOMConfiguration* c = p->getDomConfig();
    c->setParameter(XMLUni::fgDOMComments, false);
    c->setParameter(XMLUni::fgDOMDatatypeNormalization, true);
    c->setParameter(XMLUni::fgDOMEntities, false);
    c->setParameter(XMLUni::fgDOMNamespaces, true);
    c->setParameter(XMLUni::fgDOMElementContentWhitespace, false);
    c->setParameter(XMLUni::fgDOMValidate, true);
    c->setParameter(XMLUni::fgXercesSchema, true);
    c->setParameter(XMLUni::fgXercesSchemaFullChecking, false);
    c->setParameter(XMLUni::fgXercesUseCachedGrammarInParse, true);
    c->setParameter(XMLUni::fgXercesLoadSchema, false);
    c->setParameter(XMLUni::fgXercesHandleMultipleImports, true);
    c->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
    // Documents of the suite have no document type: one that brings entities is refused.
    c->setParameter(XMLUni::fgDOMDisallowDoctype, true);
    c->setParameter(XMLUni::fgDOMErrorHandler, &handler);
    return p;
}

// An input over a file's bytes; null when the file cannot be read.
DOMLSInput* fileInput(const std::u16string& path) {
    auto source = openXmlFile(path);
    if (!source) return nullptr;
    return new Wrapper4InputSource(source.release(), true);
}

// Parses one input, keeping nothing; false when the handler saw an error or the parse broke off.
bool parseChecked(DOMLSParser* parser, DOMLSInput* input, error_handler& handler) {
    try {
        if (DOMDocument* doc = parser->parse(input)) doc->release();
    } catch (...) {
        handler.failed = true;
    }
    return !handler.failed;
}

// Loads every schema into the pool, then runs `checkDocuments` with a second parser over the locked
// pool. The library is initialised and terminated once for the call.
bool validateWith(const std::vector<std::u16string>& schemas,
                  const std::function<bool(DOMLSParser*, error_handler&)>& checkDocuments) {
    XMLPlatformUtils::Initialize();
    bool result = true;
    auto pool = std::make_unique<XMLGrammarPoolImpl>(XMLPlatformUtils::fgMemoryManager);
    {
        error_handler handler;
        DOMLSParser* parser = makeValidatingParser(pool.get(), handler);
        for (const auto& schema : schemas) {
            qmx::printOut(u"loading : %ws\r\n", schema);
            Grammar* grammar = nullptr;
            if (DOMLSInput* input = fileInput(schema)) {
                try {
                    grammar = parser->loadGrammar(input, Grammar::SchemaGrammarType, true);
                } catch (...) {
                    handler.failed = true;
                }
                input->release();
            }
            if (!grammar) {
                qmx::printOut(u"error: unable to load: %ws\r\n", schema);
                result = false;
                break;
            }
            if (handler.failed) {
                result = false;
                break;
            }
        }
        parser->release();
    }
    if (result) {
        pool->lockPool();
        error_handler handler;
        DOMLSParser* parser = makeValidatingParser(pool.get(), handler);
        result = checkDocuments(parser, handler);
        parser->release();
    }
    pool.reset();
    XMLPlatformUtils::Terminate();
    return result;
}

// Prints the "parsing" line, then checks the document `input` (null: it could not be read).
bool checkDocument(DOMLSParser* parser, error_handler& handler, const std::u16string& name, DOMLSInput* input) {
    qmx::printOut(u"parsing : %ws\r\n", name);
    if (!input) {
        qmx::printErr(u"%ws:0:0 error: unable to open primary document entity '%ws'\n", name, name);
        return false;
    }
    bool ok = parseChecked(parser, input, handler);
    input->release();
    return ok;
}

}  // namespace

bool validateAgainstSchemas(const std::vector<std::u16string>& documents, const std::vector<std::u16string>& schemas) {
    return validateWith(schemas, [&](DOMLSParser* parser, error_handler& handler) {
        for (const auto& path : documents)
            if (!checkDocument(parser, handler, path, fileInput(path))) return false;
        return true;
    });
}

bool validateBytesAgainstSchemas(std::string_view bytes, const std::u16string& name,
                                 const std::vector<std::u16string>& schemas) {
    return validateWith(schemas, [&](DOMLSParser* parser, error_handler& handler) {
        return checkDocument(parser, handler, name,
                             new Wrapper4InputSource(xmlBytesSource(std::string(bytes), name).release(), true));
    });
}

bool validateStringAgainstSchemas(const std::u16string& text, const std::vector<std::u16string>& schemas) {
    return validateWith(schemas, [&](DOMLSParser* parser, error_handler& handler) {
        qmx::printOut(u"parsing : %ws\r\n", text);
        DOMLSInput* input = lsImplementation()->createLSInput();
        input->setEncoding(XMLUni::fgUTF16EncodingString);
        input->setStringData(text.c_str());
        bool ok = parseChecked(parser, input, handler);
        input->release();
        return ok;
    });
}
