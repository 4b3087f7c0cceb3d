/*
 * Gathers, while a validating parse runs, the text of the first descendant with each asked-for
 * child name under every element of an asked-for tag. startElement pushes a Watched entry for each
 * element of a tag and an Open entry for the first matching child of each watched element. text
 * appends characters to every open entry, and leave pops the entries of the depth that ends.
 * getElementCount and getChildValue read the results once the parse is over.
 */
#include "xml/XmlFieldReader.h"

#include <algorithm>

#include <xercesc/framework/XMLElementDecl.hpp>

#include "xml/GuardedParser.h"

namespace {

// The element's name as the tree would give it: with its prefix, when it has one.
std::u16string nameOf(const xercesc::XMLElementDecl& decl, const XMLCh* prefix) {
    std::u16string name;
    // A prefix "p" with base name "item" gives "p:item"; a null or empty prefix gives just "item".
    if (prefix && *prefix) name.append(prefix).push_back(u':');
    return name.append(decl.getBaseName());
}

}  // namespace

XmlFieldReader::XmlFieldReader(std::vector<Field> fields) {
    for (const Field& field : fields) {
        // Fields that share a tag land in one Tag, so each tag name appears only once in tags_.
        auto tag = std::find_if(tags_.begin(), tags_.end(), [&](const Tag& t) { return t.name == field.tag; });
        if (tag == tags_.end()) tag = tags_.insert(tags_.end(), Tag{field.tag, {}, {}, {}});
        tag->children.emplace_back(field.child);
    }
}

std::u16string XmlFieldReader::getChildValue(const char16_t* tag, int index, const char16_t* childTag) const {
    for (const Tag& t : tags_) {
        // An index outside 0..found.size()-1 answers empty: with two elements of the tag, index 2
        // gives {}.
        if (t.name != tag || index < 0 || static_cast<std::size_t>(index) >= t.found.size()) continue;
        for (std::size_t c = 0; c < t.children.size(); ++c)
            if (t.children[c] == childTag) return t.found[static_cast<std::size_t>(index)][c];
    }
    return {};
}

int XmlFieldReader::getElementCount(const char16_t* tag) const {
    for (const Tag& t : tags_)
        if (t.name == tag) return static_cast<int>(t.found.size());
    return 0;
}

void XmlFieldReader::resetDocument() {
    for (Tag& t : tags_) {
        t.found.clear();
        t.started.clear();
    }
    watched_.clear();
    open_.clear();
    depth_ = 0;
}

void XmlFieldReader::startDocument() { resetDocument(); }

void XmlFieldReader::startElement(const xercesc::XMLElementDecl& decl, const unsigned int, const XMLCh* const prefix,
                                  const xercesc::RefVectorOf<xercesc::XMLAttr>&, const XMLSize_t, const bool isEmpty,
                                  const bool) {
    // The same bound as every parser of the suite, for the same reason.
    if (depth_ >= maxXmlDepth) throw XmlTooDeep{where_ ? where_->getLineNumber() : 0, where_ ? where_->getColumnNumber() : 0};
    ++depth_;
    const std::u16string name = nameOf(decl, prefix);
    // The first element of a child's name below a watched element is the one whose text counts.
    for (const Watched& w : watched_) {
        Tag& t = tags_[w.tag];
        for (std::size_t c = 0; c < t.children.size(); ++c) {
            // A match at any depth below the element counts. A nested element of the same tag has
            // its own Watched entry, so one child element can feed several elements' texts.
            if (t.children[c] != name || t.started[w.element][c]) continue;
            t.started[w.element][c] = true;
            open_.push_back({w.tag, w.element, c, depth_});
        }
    }
    // This is checked after the children loop. An element whose name is both the tag and one of
    // its children therefore counts as the child of an enclosing element, never of itself.
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        if (tags_[i].name != name) continue;
        tags_[i].found.emplace_back(tags_[i].children.size());
        tags_[i].started.emplace_back(tags_[i].children.size(), false);
        watched_.push_back({i, tags_[i].found.size() - 1, depth_});
    }
    if (isEmpty) leave();  // an empty element has no end event
}

void XmlFieldReader::endElement(const xercesc::XMLElementDecl&, const unsigned int, const bool, const XMLCh* const) {
    leave();
}

void XmlFieldReader::leave() {
    while (!open_.empty() && open_.back().depth == depth_) open_.pop_back();
    while (!watched_.empty() && watched_.back().depth == depth_) watched_.pop_back();
    --depth_;
}

// Ignorable whitespace counts too: the tree of a validated load keeps it (as written).
void XmlFieldReader::docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool) { text(chars, length); }
void XmlFieldReader::ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length, const bool) {
    text(chars, length);
}

void XmlFieldReader::text(const XMLCh* chars, XMLSize_t length) {
    // Open entries can nest, for example a requested child inside another requested child, and
    // each of them receives the same characters.
    for (const Open& o : open_) tags_[o.tag].found[o.element][o.child].append(chars, length);
}
