#pragma once
// The few texts a check needs of a document, taken from the parser's events as it validates: no tree
// is built. Each field is asked for up front as a tag and a child tag, and answers the same texts
// as XmlDOMDocument's lookups would on the tree of the same document (scanValidatedFile).
#include <string>
#include <vector>

#include <xercesc/framework/XMLDocumentHandler.hpp>
#include <xercesc/sax/Locator.hpp>

#include "platform/ports/Export.h"

class QMX4_EXPORT XmlFieldReader : public xercesc::XMLDocumentHandler {
public:
    // For every element named `tag`, the text content of its first descendant named `child`.
    struct Field {
        const char16_t* tag;
        const char16_t* child;
    };
    explicit XmlFieldReader(std::vector<Field> fields);

    // As XmlDOMDocument::getChildValue; empty for a field that was not asked for.
    std::u16string getChildValue(const char16_t* tag, int index, const char16_t* childTag) const;
    // As XmlDOMDocument::getElementCount, for a tag that some field names (else 0).
    int getElementCount(const char16_t* tag) const;

    // Where the parse is, for the depth limit's report.
    void setLocator(const xercesc::Locator* where) { where_ = where; }

    void startDocument() override;
    void startElement(const xercesc::XMLElementDecl& decl, const unsigned int urlId, const XMLCh* const prefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, const XMLSize_t count,
                      const bool isEmpty, const bool isRoot) override;
    void endElement(const xercesc::XMLElementDecl& decl, const unsigned int urlId, const bool isRoot,
                    const XMLCh* const prefix) override;
    void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override;
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override;
    void resetDocument() override;
    // Nothing else of the document counts towards a text.
    void docComment(const XMLCh* const) override {}
    void docPI(const XMLCh* const, const XMLCh* const) override {}
    void endDocument() override {}
    void endEntityReference(const xercesc::XMLEntityDecl&) override {}
    void startEntityReference(const xercesc::XMLEntityDecl&) override {}
    void XMLDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}

private:
    // The elements of one tag that fields name, each with the texts of its children asked for.
    struct Tag {
        std::u16string name;
        std::vector<std::u16string> children;
        std::vector<std::vector<std::u16string>> found;  // per element, per child: the text
        std::vector<std::vector<bool>> started;           // per element, per child: its first one was met
    };
    // A text being gathered: of which element's child, up to the end of the element at `depth`.
    struct Open {
        std::size_t tag, element, child;
        int depth;
    };
    // A tagged element whose children are still looked for, up to its end at `depth`.
    struct Watched {
        std::size_t tag, element;
        int depth;
    };

    void text(const XMLCh* chars, XMLSize_t length);
    void leave();

    std::vector<Tag> tags_;
    std::vector<Watched> watched_;
    std::vector<Open> open_;
    int depth_ = 0;
    const xercesc::Locator* where_ = nullptr;
};
