// The palette of a preset: "swatch" elements inside one "palette", each holding "swatch_name",
// "input" and "output" (with "R", "G", "B") and "swatch_enabled", in that order.
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/util/XMLString.hpp>

#include "platform/ports/Numbers.h"
#include "platform/ports/Format.h"
#include "preset/Preset.h"

using namespace xercesc;

namespace {

// The list's first element, found without counting the list (a count walks the whole document,
// which made every swatch appended to a large palette take time in proportion to its size).
DOMElement* firstElement(DOMNodeList* list) { return list ? static_cast<DOMElement*>(list->item(0)) : nullptr; }

// The first element named `name` below `root` in document order, at any depth. Walked directly:
// a node list asked of each swatch would stay in the document's list pool, whose look-ups slow
// down with every list, so that reading a large palette took quadratic time.
DOMElement* firstBelow(DOMElement* root, const char16_t* name) {
    DOMElement* e = root->getFirstElementChild();
    while (e) {
        if (XMLString::equals(e->getTagName(), name)) return e;
        if (DOMElement* child = e->getFirstElementChild()) {
            e = child;
            continue;
        }
        while (e != root && !e->getNextElementSibling()) e = static_cast<DOMElement*>(e->getParentNode());
        e = e == root ? nullptr : e->getNextElementSibling();
    }
    return nullptr;
}

// One channel as stored: only the low 8 bits of the number count.
std::uint32_t channel(DOMElement* color, const char16_t* name) {
    return static_cast<std::uint32_t>(qmx::textToInt(textContent(firstBelow(color, name)))) & 0xFF;
}

}  // namespace

// The document's list of swatches answers the next index at once and any other from the start, so
// callers walk the palette in order and ask for the count once, not on every step (a count walks
// the whole document; the loops here stop at the first index without a swatch instead).
DOMElement* Preset::swatchAt(int index) { return elementAt(u"swatch", index); }

DOMElement* Preset::swatchPart(int index, const char16_t* part) {
    DOMElement* swatch = swatchAt(index);
    return swatch ? firstBelow(swatch, part) : nullptr;
}

std::uint32_t Preset::swatchColor(int index, const char16_t* part) {
    DOMElement* color = swatchPart(index, part);
    if (!color) return 0;
    return channel(color, u"R") | channel(color, u"G") << 8 | channel(color, u"B") << 16;
}

int Preset::getSwatchCount() { return getElementCount(u"swatch"); }

int Preset::getEnabledSwatchCount() {
    int enabled = 0;
    for (int i = 0; swatchAt(i); ++i)
        if (isSwatchEnabled(i)) ++enabled;
    return enabled;
}

std::u16string Preset::getSwatchName(int index) { return textContent(swatchPart(index, u"swatch_name")); }

void Preset::setSwatchName(int index, const std::u16string& name) {
    if (DOMElement* e = swatchPart(index, u"swatch_name")) e->setTextContent(name.c_str());
}

bool Preset::isSwatchEnabled(int index) { return textContent(swatchPart(index, u"swatch_enabled")) == u"true"; }

void Preset::setSwatchEnabled(int index, bool enabled) {
    if (DOMElement* e = swatchPart(index, u"swatch_enabled")) e->setTextContent(enabled ? u"true" : u"false");
}

std::uint32_t Preset::getSwatchInput(int index) { return swatchColor(index, u"input"); }
std::uint32_t Preset::getSwatchOutput(int index) { return swatchColor(index, u"output"); }

int Preset::isSwatchInPalette(std::uint32_t inputColor) {
    for (int i = 0; swatchAt(i); ++i)
        if (getSwatchInput(i) == inputColor) return i;
    return -1;
}

int Preset::isSwatchInPalette(const std::u16string& name) {
    for (int i = 0; swatchAt(i); ++i)
        if (getSwatchName(i) == name) return i;
    return -1;
}

void Preset::deleteSwatch(int index) {
    DOMElement* swatch = swatchAt(index);
    if (!swatch || !swatch->getParentNode()) return;
    swatch->getParentNode()->removeChild(swatch)->release();
}

DOMElement* Preset::newColor(const char16_t* part, std::uint32_t color) {
    DOMElement* e = document->createElement(part);
    const char16_t* channels[] = {u"R", u"G", u"B"};
    for (int c = 0; c < 3; ++c) {
        DOMElement* value = document->createElement(channels[c]);
        value->setTextContent(qmx::wformatN(20, u"%i", (color >> (8 * c)) & 0xFF).c_str());
        e->appendChild(value);
    }
    return e;
}

DOMElement* Preset::newSwatch(const char16_t* name, std::uint32_t input, std::uint32_t output, bool enabled) {
    DOMElement* swatch = document->createElement(u"swatch");
    DOMElement* swatchName = document->createElement(u"swatch_name");
    swatchName->setTextContent(name ? name : u"");
    DOMElement* swatchEnabled = document->createElement(u"swatch_enabled");
    swatchEnabled->setTextContent(enabled ? u"true" : u"false");
    swatch->appendChild(swatchName);
    swatch->appendChild(newColor(u"input", input));
    swatch->appendChild(newColor(u"output", output));
    swatch->appendChild(swatchEnabled);
    return swatch;
}

void Preset::addSwatch(const char16_t* name, std::uint32_t input, std::uint32_t output, bool enabled) {
    addSwatch(name, input, output, enabled, getSwatchCount());
}

void Preset::addSwatch(const char16_t* name, std::uint32_t input, std::uint32_t output, bool enabled, int position) {
    if (!document || !document->getDocumentElement()) return;
    DOMElement* swatch = newSwatch(name, input, output, enabled);
    DOMElement* palette = firstElement(document->getElementsByTagName(u"palette"));
    if (!palette) {
        palette = document->createElement(u"palette");
        palette->appendChild(swatch);
        document->getDocumentElement()->appendChild(palette);
        return;
    }
    // Before the swatch now at that position, in the palette that holds it; else at the end.
    DOMElement* before = swatchAt(position);
    if (before && before->getParentNode()) before->getParentNode()->insertBefore(swatch, before);
    else palette->appendChild(swatch);
}
