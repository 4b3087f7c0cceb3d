// Corel palette XML documents as the suite writes them: a root "palette" with "colorspaces" (a
// "cs" per colour, named, holding an RGB "color" with its "tints") and "colors", whose "color"
// elements carry the names and refer to a colour space by name. A page colour with cs="RGB" and
// tints of its own is read as well.
#include <charconv>
#include <optional>
#include <string>
#include <unordered_map>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "PaletteReader.h"
#include "PaletteReading.h"
#include "platform/ports/Drawing.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"
#include "xml/XmlDOMParser.h"

using namespace palette_reading;
using xercesc::DOMElement;

namespace {

std::u16string attribute(const DOMElement* e, const char16_t* name) {
    const XMLCh* value = e->getAttribute(name);
    return value ? std::u16string(value) : std::u16string();
}

// "R,G,B" as fractions 0 to 1: the colour value; none when it is not three such numbers.
std::optional<std::uint32_t> rgbTints(const std::u16string& tints) {
    const std::string text = qmx::toUtf8(tints);
    const char* at = text.data();
    const char* end = text.data() + text.size();
    int components[3] = {};
    for (int i = 0; i < 3; ++i) {
        double value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || !(value >= 0 && value <= 1)) return std::nullopt;
        components[i] = component(value);
        at = next;
        if (i < 2 && (at == end || *at++ != ',')) return std::nullopt;
    }
    if (at != end) return std::nullopt;
    return qmx::rgb(components[0], components[1], components[2]);
}

DOMElement* firstNamed(const DOMElement* parent, const char16_t* tag) {
    xercesc::DOMNodeList* list = parent->getElementsByTagName(tag);
    return list && list->getLength() ? static_cast<DOMElement*>(list->item(0)) : nullptr;
}

}  // namespace

PaletteContents PaletteReader::readCorelXML(std::string_view bytes) {
    PaletteContents contents;
    contents.format = u"Corel palette XML";
    XmlDOMParser parser;
    DocumentHandle document = parser.parseBytes(std::string(bytes), u"palette");
    if (!document || !document->getDocumentElement())
        return refuse(std::move(contents), u"it is not a well-formed XML document (qmx4 -v shows where it fails)");
    const DOMElement* root = document->getDocumentElement();
    if (std::u16string(root->getTagName()) != u"palette")
        return refuse(std::move(contents), u"its root element is not \"palette\"");

    // The RGB tints of each colour space, by name.
    std::unordered_map<std::u16string, std::u16string> spaces;
    if (const DOMElement* colorspaces = firstNamed(root, u"colorspaces")) {
        xercesc::DOMNodeList* list = colorspaces->getElementsByTagName(u"cs");
        for (XMLSize_t i = 0; list && i < list->getLength(); ++i) {
            const auto* cs = static_cast<const DOMElement*>(list->item(i));
            const DOMElement* color = firstNamed(cs, u"color");
            if (color && attribute(color, u"cs") == u"RGB") spaces.emplace(attribute(cs, u"name"), attribute(color, u"tints"));
        }
    }
    const DOMElement* colors = firstNamed(root, u"colors");
    xercesc::DOMNodeList* list = colors ? colors->getElementsByTagName(u"color") : nullptr;
    for (XMLSize_t i = 0; list && i < list->getLength(); ++i) {
        const auto* color = static_cast<const DOMElement*>(list->item(i));
        const std::u16string cs = attribute(color, u"cs");
        const std::u16string name = cleanName(attribute(color, u"name"));
        std::optional<std::uint32_t> input;
        if (cs == u"RGB") input = rgbTints(attribute(color, u"tints"));
        else if (auto space = spaces.find(cs); space != spaces.end()) input = rgbTints(space->second);
        if (!input)
            return refuse(std::move(contents),
                          qmx::wformat(u"the colour \"%ws\" has no RGB colour space with tints of three numbers 0 to 1",
                                       name));
        if (!addColour(contents, PaletteColour{name, *input, {}})) return contents;
    }
    return contents;
}
