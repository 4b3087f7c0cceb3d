#pragma once
#include <memory>
#include <optional>
#include <string>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "xml/XmlDOMParser.h"
#include "platform/ports/Export.h"
#include "xml/XmlHandle.h"

// A parser and the document it parsed, with lookups by element tag name. The data classes
// (Product, Preset, Language, GlobalSettings) derive from it and test `document` before a lookup.
// Both are owned: assigning a new document (or null) releases the old one.
class QMX4_EXPORT XmlDOMDocument {
public:
    // The plain parser, made by the first plain parse (plainParser): most documents come validated
    // and never need one, and making one costs more than parsing a small file.
    std::unique_ptr<XmlDOMParser> parser;
    DocumentHandle document;

    explicit XmlDOMDocument(DocumentHandle doc);
    // Parses the file without validation; `document` is null when that fails.
    explicit XmlDOMDocument(const char16_t* path);
    ~XmlDOMDocument();
    XmlDOMDocument(const XmlDOMDocument&) = delete;
    XmlDOMDocument& operator=(const XmlDOMDocument&) = delete;

    // Text content of the index-th element named `tag` in document order, at any depth.
    std::u16string getValue(const char16_t* tag, int index);
    // Text content of the first `childTag` at any depth inside the index-th `tag`.
    std::u16string getChildValue(const char16_t* tag, int index, const char16_t* childTag);
    // Attribute of the index-th `tag`; empty when absent.
    std::u16string getAttributeValue(const char16_t* tag, int index, const char16_t* attribute);
    // Number of elements named `tag` in the whole document.
    int getElementCount(const char16_t* tag);
    // Whether the document has an element named `tag`: the search stops at the first one.
    bool hasElement(const char16_t* tag);

    // Writes the document, pretty-printed, to `path` through a temporary sibling; false when
    // the file cannot be created.
    bool OutputXML(const std::u16string& path);
    static bool OutputXML(const std::u16string& path, xercesc::DOMDocument* doc);
    // Writes the document as a new file that must not exist yet (nothing in its place is ever
    // replaced): 0, EEXIST when the name is taken, else an error code.
    int OutputNewXML(const std::u16string& path);
    // The bytes OutputXML writes to a file; none without a document or when serialising fails.
    static std::optional<std::string> fileBytes(xercesc::DOMDocument* doc);
    // The whole document as UTF-16 text, in the form parseString reads back.
    std::u16string Serialize();

protected:
    XmlDOMDocument();

    // The plain parser, made on first use.
    XmlDOMParser& plainParser();

    // The first element named `tag` anywhere in the document gets the text; without one, a new
    // element with the text is appended as the root's last child. Nothing happens without a document.
    void setElementText(const char16_t* tag, const std::u16string& text);
    // A new element with the text as the root's last child; null without a document.
    xercesc::DOMElement* appendElement(const char16_t* tag, const std::u16string& text);
    // The index-th element named `tag` in document order; null when there is none or no document.
    xercesc::DOMElement* elementAt(const char16_t* tag, int index);
};

// The text content of a node (all the text below it); empty for none.
std::u16string textContent(const xercesc::DOMNode* node);

// A new document with the given root element and no namespace or document type; null (after a
// console line saying why) when it cannot be created.
QMX4_EXPORT DocumentHandle createEmptyDocument(const char16_t* rootName);
