#pragma once
// What every parser of the suite refuses before it spends time or memory on a document: a document
// type (none of the suite's documents has one, and it is what brings entities), and elements nested
// deeper than maxXmlDepth (a hostile file of a hundred thousand levels would otherwise be built
// whole and then overflow the stack of whatever walks it recursively, the serializer first).
#include <utility>

#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/util/RefVectorOf.hpp>

constexpr int maxXmlDepth = 256;

// Thrown out of a parse when an element would open level maxXmlDepth + 1, with where it starts.
struct XmlTooDeep {
    XMLFileLoc line;
    XMLFileLoc column;
};

// One of the library's DOM parsers (XercesDOMParser, DOMLSParserImpl) with both refusals. A
// document type is a fatal error reported like any other; too deep a document ends the parse
// with XmlTooDeep after at most maxXmlDepth open elements.
template <class Parser>
class GuardedParser : public Parser {
public:
    template <class... Args>
    explicit GuardedParser(Args&&... args) : Parser(std::forward<Args>(args)...) {
        this->getScanner()->setDisallowDTD(true);
    }

    // Sends the document events of the parses that follow to `events` instead of the tree (null: to
    // the tree again). Such a parse checks as much and builds nothing; `events` keeps its own bound.
    void sendEventsTo(xercesc::XMLDocumentHandler* events) {
        // The tree's own events let go of the last document at the start of each parse; without
        // them it is let go here, or such a parse would hand that one out again.
        if (events) this->resetDocument();
        this->getScanner()->setDocHandler(events ? events : this);
    }
    const xercesc::Locator* locator() const { return this->getScanner()->getLocator(); }

    void startDocument() override {
        depth_ = 0;
        Parser::startDocument();
    }

    void startElement(const xercesc::XMLElementDecl& decl, const unsigned int urlId, const XMLCh* const prefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, const XMLSize_t count,
                      const bool isEmpty, const bool isRoot) override {
        if (depth_ >= maxXmlDepth) {
            const xercesc::Locator* where = locator();
            throw XmlTooDeep{where->getLineNumber(), where->getColumnNumber()};
        }
        if (!isEmpty) ++depth_;  // an empty element has no end event
        Parser::startElement(decl, urlId, prefix, attributes, count, isEmpty, isRoot);
    }

    void endElement(const xercesc::XMLElementDecl& decl, const unsigned int urlId, const bool isRoot,
                    const XMLCh* const prefix) override {
        --depth_;
        Parser::endElement(decl, urlId, isRoot, prefix);
    }

private:
    int depth_ = 0;
};
