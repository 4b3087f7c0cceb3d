#include "xml/XmlValidation.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSInput.hpp>
#include <xercesc/dom/DOMLSParser.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "platform/ports/Diagnostics.h"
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

// The grammars of each schema set loaded so far, kept while the schema files hold the same bytes:
// a product listing validates every product against the same two schemas, and parsing them again
// for every document costs more than the documents. Every call still reads the schema files, so a
// changed schema is parsed afresh. The cache holds the library initialised for the process.
struct LoadedSchemas {
    std::vector<std::u16string> paths;
    std::vector<std::optional<std::string>> contents;
    std::unique_ptr<XMLGrammarPoolImpl> pool;
};

std::mutex& schemaCacheLock() {
    static std::mutex lock;
    return lock;
}

std::vector<LoadedSchemas>& schemaCache() {
    static std::vector<LoadedSchemas> cache;
    return cache;
}

// A locked pool with the grammar of every schema (loaded now, or earlier from the same bytes); null
// after the console lines saying which schema failed to load.
XMLGrammarPool* schemaPool(const std::vector<std::u16string>& schemas) {
    std::vector<std::optional<std::string>> contents;
    for (const auto& schema : schemas) contents.push_back(readFileBytes(schema));
    std::vector<LoadedSchemas>& cache = schemaCache();
    for (LoadedSchemas& loaded : cache) {
        if (loaded.paths != schemas || loaded.contents != contents) continue;
        for (const auto& schema : schemas) qmx::diagOut(u"loading : %ws\r\n", schema);
        return loaded.pool.get();
    }

    auto pool = std::make_unique<XMLGrammarPoolImpl>(XMLPlatformUtils::fgMemoryManager);
    bool result = true;
    {
        error_handler handler;
        DOMLSParser* parser = makeValidatingParser(pool.get(), handler);
        for (std::size_t i = 0; i < schemas.size() && result; ++i) {
            qmx::diagOut(u"loading : %ws\r\n", schemas[i]);
            Grammar* grammar = nullptr;
            if (contents[i]) {
                // Parsed from the very bytes the cache compares with later.
                MemBufInputSource source(reinterpret_cast<const XMLByte*>(contents[i]->data()), contents[i]->size(),
                                         schemas[i].c_str(), false);
                Wrapper4InputSource input(&source, false);
                try {
                    grammar = parser->loadGrammar(&input, Grammar::SchemaGrammarType, true);
                } catch (...) {
                    handler.failed = true;
                }
            }
            if (!grammar) qmx::diagOut(u"error: unable to load: %ws\r\n", schemas[i]);
            result = grammar && !handler.failed;
        }
        parser->release();
    }
    if (!result) return nullptr;
    pool->lockPool();
    if (cache.empty()) XMLPlatformUtils::Initialize();  // the pools outlive every call
    cache.erase(std::remove_if(cache.begin(), cache.end(), [&](const LoadedSchemas& l) { return l.paths == schemas; }),
                cache.end());
    cache.push_back({schemas, std::move(contents), std::move(pool)});
    return cache.back().pool.get();
}

// Runs `checkDocuments` with a validating parser over the grammars of the schemas. The library is
// initialised and terminated once for the call.
bool validateWith(const std::vector<std::u16string>& schemas,
                  const std::function<bool(DOMLSParser*, error_handler&)>& checkDocuments) {
    std::lock_guard<std::mutex> guard(schemaCacheLock());
    XMLPlatformUtils::Initialize();
    bool result = false;
    if (XMLGrammarPool* pool = schemaPool(schemas)) {
        error_handler handler;
        DOMLSParser* parser = makeValidatingParser(pool, handler);
        result = checkDocuments(parser, handler);
        parser->release();
    }
    XMLPlatformUtils::Terminate();
    return result;
}

// Prints the "parsing" line, then checks the document `input` (null: it could not be read).
bool checkDocument(DOMLSParser* parser, error_handler& handler, const std::u16string& name, DOMLSInput* input) {
    qmx::diagOut(u"parsing : %ws\r\n", name);
    if (!input) {
        qmx::diagErr(u"%ws:0:0 error: unable to open primary document entity '%ws'\n", name, name);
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
        qmx::diagOut(u"parsing : %ws\r\n", text);
        DOMLSInput* input = lsImplementation()->createLSInput();
        input->setEncoding(XMLUni::fgUTF16EncodingString);
        input->setStringData(text.c_str());
        bool ok = parseChecked(parser, input, handler);
        input->release();
        return ok;
    });
}
