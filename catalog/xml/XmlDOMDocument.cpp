/*
 * Implements the tag-name lookups and the writers of XmlDOMDocument. Lookups go through elementAt,
 * which finds elements by tag in document order across the whole tree; setElementText and
 * appendElement edit the root's children; OutputXML, OutputNewXML and Serialize all go through
 * serializeTo, into bytes for files or into UTF-16 text. The plain parser is made only when a path
 * constructor or plainParser first needs it.
 */
#include "xml/XmlDOMDocument.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cerrno>

#include "platform/ports/Diagnostics.h"
#include "platform/ports/Files.h"
#include "xml/XmlSession.h"

using namespace xercesc;

namespace {

// Writes `doc` into `target` with the given settings; false when the library refuses.
bool serializeTo(DOMDocument* doc, XMLFormatTarget& target, const XMLCh* encoding, bool pretty) {
    // The "LS" implementation supplies the serializer and the output object; both are released by
    // their handles when this returns.
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(u"LS");
    if (!impl || !doc) return false;
    XmlHandle<DOMLSSerializer> serializer(static_cast<DOMImplementationLS*>(impl)->createLSSerializer());
    XmlHandle<DOMLSOutput> output(static_cast<DOMImplementationLS*>(impl)->createLSOutput());
    if (pretty) {
        DOMConfiguration* config = serializer->getDomConfig();
        // Each option is set only where the library accepts it, so an unsupported one is skipped
        // instead of raising.
        if (config->canSetParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true))
            config->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
        // Without this the library puts a blank line around every element.
        if (config->canSetParameter(XMLUni::fgDOMWRTXercesPrettyPrint, false))
            config->setParameter(XMLUni::fgDOMWRTXercesPrettyPrint, false);
        serializer->setNewLine(u"\n");  // the platform's line end, like the files it reads
    }
    if (encoding) output->setEncoding(encoding);
    output->setByteStream(&target);
    try {
        serializer->write(doc, output.get());
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

std::u16string textContent(const DOMNode* node) {
    const XMLCh* t = node ? node->getTextContent() : nullptr;
    return t ? std::u16string(t) : std::u16string();
}

DOMElement* XmlDOMDocument::elementAt(const char16_t* tag, int index) {
    // A negative index would wrap to a huge unsigned one, so it is refused here.
    if (!document || index < 0) return nullptr;
    DOMNodeList* list = document->getElementsByTagName(tag);
    // Past the end item answers null, so index 3 in a list of two elements gives null; the cast
    // holds because this list holds only elements.
    return list ? static_cast<DOMElement*>(list->item(static_cast<XMLSize_t>(index))) : nullptr;
}

XmlDOMDocument::XmlDOMDocument() = default;

XmlDOMDocument::XmlDOMDocument(DocumentHandle doc) : document(std::move(doc)) {}

XmlDOMDocument::XmlDOMDocument(const char16_t* path) { document = plainParser().parse(path); }

XmlDOMParser& XmlDOMDocument::plainParser() {
    // Made once and reused, so later plain parses share it.
    if (!parser) parser = std::make_unique<XmlDOMParser>();
    return *parser;
}

// The document goes first, then the parser (members in reverse order).
XmlDOMDocument::~XmlDOMDocument() = default;

std::u16string XmlDOMDocument::getValue(const char16_t* tag, int index) {
    return textContent(elementAt(tag, index));
}

std::u16string XmlDOMDocument::getChildValue(const char16_t* tag, int index, const char16_t* childTag) {
    DOMElement* parent = elementAt(tag, index);
    if (!parent) return {};
    DOMNodeList* children = parent->getElementsByTagName(childTag);
    // A parent with no such child answers empty, as item(0) is then null.
    return children ? textContent(children->item(0)) : std::u16string();
}

std::u16string XmlDOMDocument::getAttributeValue(const char16_t* tag, int index, const char16_t* attribute) {
    DOMElement* e = elementAt(tag, index);
    // getAttribute answers an empty string for an absent attribute, so both cases read as empty.
    const XMLCh* v = e ? e->getAttribute(attribute) : nullptr;
    return v ? std::u16string(v) : std::u16string();
}

int XmlDOMDocument::getElementCount(const char16_t* tag) {
    if (!document) return 0;
    DOMNodeList* list = document->getElementsByTagName(tag);
    return list ? static_cast<int>(list->getLength()) : 0;
}

bool XmlDOMDocument::hasElement(const char16_t* tag) { return elementAt(tag, 0) != nullptr; }

void XmlDOMDocument::setElementText(const char16_t* tag, const std::u16string& text) {
    // Example: in <a><b>x</b></a>, tag b gets the new text in place of x; tag c instead adds
    // <c>text</c> after b.
    if (DOMElement* first = elementAt(tag, 0)) first->setTextContent(text.c_str());
    else appendElement(tag, text);
}

DOMElement* XmlDOMDocument::appendElement(const char16_t* tag, const std::u16string& text) {
    // A document without a root element cannot take a child, so nothing is created.
    DOMElement* root = document ? document->getDocumentElement() : nullptr;
    if (!root) return nullptr;
    DOMElement* element = document->createElement(tag);
    element->setTextContent(text.c_str());
    root->appendChild(element);
    return element;
}

bool XmlDOMDocument::OutputXML(const std::u16string& path) { return OutputXML(path, document.get()); }

bool XmlDOMDocument::OutputXML(const std::u16string& path, DOMDocument* doc) {
    std::optional<std::string> bytes = fileBytes(doc);
    // When serialising fails the write is never attempted, so this call leaves the file untouched.
    return bytes && qmx::FilesPort::current().writeFileAtomic(path, *bytes);
}

std::optional<std::string> XmlDOMDocument::fileBytes(DOMDocument* doc) {
    // No encoding is set: the document's own, else UTF-8.
    MemBufFormatTarget buffer;
    if (!serializeTo(doc, buffer, nullptr, true)) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(buffer.getRawBuffer()), buffer.getLen());
}

int XmlDOMDocument::OutputNewXML(const std::u16string& path) {
    std::optional<std::string> bytes = fileBytes(document.get());
    // EINVAL stands for a document that could not be serialised, before any file is touched.
    if (!bytes) return EINVAL;
    return qmx::FilesPort::current().writeNewFile(path, *bytes);
}

std::u16string XmlDOMDocument::Serialize() {
    MemBufFormatTarget buffer(1023);
    if (!serializeTo(document.get(), buffer, XMLUni::fgUTF16EncodingString, false)) return {};
    // getLen counts bytes; halving gives UTF-16 code units, so a 40-byte buffer becomes 20
    // characters.
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.getRawBuffer()), buffer.getLen() / 2);
}

DocumentHandle createEmptyDocument(const char16_t* rootName) {
    // No document can be made before the XML session has set the library up.
    if (!XmlSession::ready()) return nullptr;
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(u"Core");
    if (!impl) {
        qmx::diagOut("Requested implementation is not supported\n");
        return nullptr;
    }
    try {
        // A null namespace and a null document type give a plain root; the handle owns the new
        // document.
        return DocumentHandle(impl->createDocument(nullptr, rootName, nullptr, XMLPlatformUtils::fgMemoryManager));
    } catch (const OutOfMemoryException&) {
        qmx::diagOut("OutOfMemoryException\n");
    } catch (const DOMException& e) {
        qmx::diagOut("DOMException code is: %i\n", static_cast<int>(e.code));
    } catch (const XMLException& e) {
        qmx::diagOut(u"Error Message: %ws\n", e.getMessage());
    } catch (...) {
        qmx::diagOut("An error occurred creating the document\n");
    }
    return nullptr;
}
