#include "xml/XmlDOMParser.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSInput.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include "platform/ports/Diagnostics.h"
#include "xml/XmlFileSource.h"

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
    try {
        XMLPlatformUtils::Initialize();
    } catch (const XMLException& e) {
        qmx::diagOut(u"Error Message: %ws\n", e.getMessage());
    }
    xercesParser = new XercesDOMParser(nullptr, XMLPlatformUtils::fgMemoryManager, nullptr);
    errorHandler = new XmlDOMErrorHandler();
    xercesParser->setErrorHandler(errorHandler);
    // Settings and presets are files other users can write: an entity must never make the parser
    // read another file or address, nor expand without bound.
    xercesParser->setSecurityManager(&limits_);
    xercesParser->setDisableDefaultEntityResolution(true);
    xercesParser->setLoadExternalDTD(false);
}

XmlDOMParser::~XmlDOMParser() {
    if (lsParser) lsParser->release();
    delete xercesParser;
    delete errorHandler;
    xercesParser = nullptr;
    errorHandler = nullptr;
    lsParser = nullptr;
}

DOMDocument* XmlDOMParser::parse(const char16_t* path) {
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

DOMDocument* XmlDOMParser::parseBytes(std::string bytes, const std::u16string& name) {
    if (!xercesParser) return nullptr;
    return parseSource(*xmlBytesSource(std::move(bytes), name));
}

DOMDocument* XmlDOMParser::parseSource(const InputSource& source) {
    try {
        xercesParser->parse(source);
        return xercesParser->adoptDocument();
    } catch (...) {
        // The fatal error was reported by the error handler; drop what was built so far.
        if (DOMDocument* partial = xercesParser->adoptDocument()) partial->release();
        return nullptr;
    }
}

DOMDocument* XmlDOMParser::parseString(std::u16string text) {
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(u"LS");
    if (!impl) return nullptr;
    if (lsParser) lsParser->release();
    lsParser = impl->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr,
                                    XMLPlatformUtils::fgMemoryManager, nullptr);
    // The document belongs to whoever stores it, not to this parser.
    lsParser->getDomConfig()->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
    lsParser->getDomConfig()->setParameter(XMLUni::fgDOMDisallowDoctype, true);  // no entities at all
    FatalErrorFlag broken;
    lsParser->getDomConfig()->setParameter(XMLUni::fgDOMErrorHandler, &broken);
    DOMLSInput* input = impl->createLSInput();
    input->setEncoding(XMLUni::fgUTF16EncodingString);
    input->setStringData(text.c_str());
    DOMDocument* doc = nullptr;
    try {
        doc = lsParser->parse(input);
    } catch (...) {
        broken.fatal = true;
    }
    lsParser->getDomConfig()->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(nullptr));
    input->release();
    if (broken.fatal && doc) {
        doc->release();
        doc = nullptr;
    }
    return doc;
}
