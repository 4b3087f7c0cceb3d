// The palette as a Corel palette XML document: one colour space per swatch, named by its RGB
// values, and a page of colours that refer to them by name, each with the swatch's name.
#include <cstdint>
#include <optional>
#include <string>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "Palette.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Files.h"
#include "platform/ports/Format.h"
#include "preset/Preset.h"
#include "xml/XmlDOMDocument.h"

using namespace qmx;

namespace {

// Colour names, positions, tints and swatch names go into buffers of 64 wide characters.
constexpr std::size_t valueBufferChars = 64;

// The preset's identifier as the palette's guid: 0 stands for 2147483648 and 4294967295 for the
// current time; its two halves follow, then zeros.
wstring guidOf(std::uint32_t id) {
    if (id == 0) id = 0x80000000u;
    else if (id == 0xFFFFFFFFu) id = static_cast<std::uint32_t>(ClockPort::current().currentTime());
    const std::uint8_t zero = 0;
    return wformatN(256, u"%08lX-%04hX-%04hX-%02hhX%02hhX-%02hhX%02hhX%02hhX%02hhX%02hhX%02hhX", id,
                    static_cast<std::uint16_t>(id >> 16), static_cast<std::uint16_t>(id & 0xFFFF), zero, zero, zero, zero,
                    zero, zero, zero, zero);
}

wstring colourName(std::uint32_t color) {
    return wformatN(valueBufferChars, u"R%i G%i B%i", redOf(color), greenOf(color), blueOf(color));
}

// component / 255 as a single-precision number.
float tint(int component) { return static_cast<float>(component / 255.0); }

}  // namespace

bool Palette::ExportCorelXML(std::u16string path) {
    DocumentHandle doc = createEmptyDocument(u"palette");
    if (!doc) return false;
    xercesc::DOMElement* root = doc->getDocumentElement();
    root->setAttribute(u"name", preset ? preset->getName().c_str() : u"");
    root->setAttribute(u"guid", guidOf(preset ? preset->getID() : 0).c_str());

    const int count = preset ? preset->getSwatchCount() : 0;
    xercesc::DOMElement* colorspaces = doc->createElement(u"colorspaces");
    for (int index = 0; index < count; ++index) {
        const std::uint32_t input = preset->getSwatchInput(index);
        xercesc::DOMElement* cs = doc->createElement(u"cs");
        cs->setAttribute(u"version", u"1500");
        cs->setAttribute(u"name", colourName(input).c_str());
        cs->setAttribute(u"fixedID", wformatN(valueBufferChars, u"%i", index + 1).c_str());
        xercesc::DOMElement* color = doc->createElement(u"color");
        color->setAttribute(u"cs", u"RGB");
        color->setAttribute(u"tints", wformatN(valueBufferChars, u"%f,%f,%f", tint(redOf(input)), tint(greenOf(input)),
                                               tint(blueOf(input)))
                                          .c_str());
        cs->appendChild(color);
        colorspaces->appendChild(cs);
    }
    root->appendChild(colorspaces);

    xercesc::DOMElement* colors = doc->createElement(u"colors");
    xercesc::DOMElement* page = doc->createElement(u"page");
    for (int index = 0; index < count; ++index) {
        xercesc::DOMElement* color = doc->createElement(u"color");
        color->setAttribute(u"cs", colourName(preset->getSwatchInput(index)).c_str());
        color->setAttribute(u"name", wformatN(valueBufferChars, u"%ws", preset->getSwatchName(index)).c_str());
        color->setAttribute(u"tints", u"1");
        page->appendChild(color);
    }
    colors->appendChild(page);
    root->appendChild(colors);

    // Written whole to a temporary sibling and renamed into place (or into the device named).
    std::optional<std::string> bytes = XmlDOMDocument::fileBytes(doc.get());
    return bytes && FilesPort::current().writeOutputFile(path, *bytes) == 0;
}
