#include "xml/XmlDOMParser.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSInput.hpp>
#include <xercesc/parsers/DOMLSParserImpl.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "platform/ports/Diagnostics.h"
#include "xml/GuardedParser.h"
#include "xml/XmlFileSource.h"
#include "xml/XmlSession.h"

using namespace xercesc;

namespace {

// Notes whether the text was fatally broken, so that half a document is never handed out.
class FatalErrorFlag : public DOMErrorHandler {
public:
    bool fatal = false;
    bool handleError(const DOMError& e) override {
        if (e.getSeverity() == DOMError::DOM_SEVERITY_FATAL_ERROR) fatal = true;
        return true;
    }
};

}  // namespace

XmlDOMParser::XmlDOMParser() {
    if (!XmlSession::ready()) return;
    errorHandler = std::make_unique<XmlDOMErrorHandler>();
    xercesParser = std::make_unique<GuardedParser<XercesDOMParser>>(nullptr, XMLPlatformUtils::fgMemoryManager, nullptr);
    xercesParser->setErrorHandler(errorHandler.get());
    // Settings and presets are files other users can write: an entity must never make the parser
    // read another file or address, nor expand without bound.
    xercesParser->setSecurityManager(&limits_);
    xercesParser->setDisableDefaultEntityResolution(true);
    xercesParser->setLoadExternalDTD(false);
}

XmlDOMParser::~XmlDOMParser() = default;

DocumentHandle XmlDOMParser::parse(const char16_t* path) {
    if (!xercesParser) return nullptr;
    std::u16string file = path ? path : u"";
    auto source = openXmlFile(file);
    if (!source) {
        // What the library reports for a file it cannot open: a fatal error before the first line.
        qmx::diagOut("Fatal parsing error at line %d\n", 0);
        return nullptr;
    }
    return parseSource(*source);
}

DocumentHandle XmlDOMParser::parseBytes(std::string bytes, const std::u16string& name) {
    if (!xercesParser) return nullptr;
    return parseSource(*xmlSource(std::move(bytes), name));
}

DocumentHandle XmlDOMParser::parseSource(const InputSource& source) {
    try {
        xercesParser->parse(source);
        return DocumentHandle(xercesParser->adoptDocument());
    } catch (const XmlTooDeep& at) {
        qmx::diagOut("Fatal parsing error at line %d\n", static_cast<long long>(at.line));
    } catch (...) {
        // The fatal error was reported by the error handler.
    }
    // Drop what was built so far.
    DocumentHandle partial(xercesParser->adoptDocument());
    return nullptr;
}

DocumentHandle XmlDOMParser::parseString(std::u16string text) {
    if (!xercesParser) return nullptr;
    auto* impl = static_cast<DOMImplementationLS*>(DOMImplementationRegistry::getDOMImplementation(u"LS"));
    if (!impl) return nullptr;
    lsParser.reset(new GuardedParser<DOMLSParserImpl>(nullptr, XMLPlatformUtils::fgMemoryManager, nullptr));
    DOMConfiguration* config = lsParser->getDomConfig();
    // The document belongs to whoever stores it, not to this parser.
    config->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
    FatalErrorFlag broken;
    config->setParameter(XMLUni::fgDOMErrorHandler, &broken);
    XmlHandle<DOMLSInput> input(impl->createLSInput());
    input->setEncoding(XMLUni::fgUTF16EncodingString);
    input->setStringData(text.c_str());
    DocumentHandle doc;
    try {
        doc.reset(lsParser->parse(input.get()));
    } catch (...) {
        broken.fatal = true;
    }
    config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(nullptr));
    if (broken.fatal) doc.reset();
    return doc;
}
