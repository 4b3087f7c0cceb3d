// The colour configurations of a product for a preset: which one applies (getConfig) and which
// choices the product offers once some of the preset's choices are fixed. Every element of a
// configuration is found among all its descendants; texts are compared exactly.
#include <algorithm>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "platform/ports/Numbers.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"
#include "product/Product.h"

using xercesc::DOMElement;
using xercesc::DOMNodeList;

namespace {

// The elements named `tag` below `configuration`, in document order.
DOMNodeList* all(DOMElement* configuration, const char16_t* tag) { return configuration->getElementsByTagName(tag); }

DOMElement* first(DOMElement* configuration, const char16_t* tag) {
    return static_cast<DOMElement*>(all(configuration, tag)->item(0));
}

// Text of the first `tag` below `configuration` (empty when there is none).
std::u16string firstText(DOMElement* configuration, const char16_t* tag) {
    return textContent(first(configuration, tag));
}

// Text of the first `child` inside the first `tag` below `configuration`.
std::u16string firstChildText(DOMElement* configuration, const char16_t* tag, const char16_t* child) {
    DOMElement* element = first(configuration, tag);
    return element ? firstText(element, child) : std::u16string();
}

// Whether one of the `tag` elements below `configuration` holds exactly `text`.
bool lists(DOMElement* configuration, const char16_t* tag, const std::u16string& text) {
    DOMNodeList* list = all(configuration, tag);
    for (XMLSize_t i = 0; i < list->getLength(); ++i)
        if (textContent(list->item(i)) == text) return true;
    return false;
}

// Appends the texts of the `tag` elements below `configuration` that the list does not hold yet.
void addNew(std::vector<std::u16string>& values, DOMElement* configuration, const char16_t* tag) {
    DOMNodeList* list = all(configuration, tag);
    for (XMLSize_t i = 0; i < list->getLength(); ++i) {
        std::u16string text = textContent(list->item(i));
        if (std::find(values.begin(), values.end(), text) == values.end()) values.push_back(std::move(text));
    }
}

// Windows logical-colour-space intents (LCS_GM_*).
std::int32_t intentValue(const std::u16string& text) {
    if (text == u"Perceptual") return 4;  // LCS_GM_IMAGES
    if (text == u"Relative") return 2;    // LCS_GM_GRAPHICS
    if (text == u"Saturation") return 1;  // LCS_GM_BUSINESS
    if (text == u"Absolute") return 8;    // LCS_GM_ABS_COLORIMETRIC
    return 0;
}

std::int32_t engineValue(const std::u16string& text) {
    if (text == u"IccProfLib") return 1;
    if (text == u"bypass") return 2;
    return 0;  // "OS" and any other text
}

float offset(DOMElement* offsets, const char16_t* tag) { return static_cast<float>(qmx::textToInt(firstText(offsets, tag))); }

}  // namespace

Product::configPaths::configPaths()
    : redAdj(0), greenAdj(0), blueAdj(0), contrastAdj(0), brightnessAdj(0), saturationAdj(0) {}

Product::configPaths Product::getConfig(Preset* preset) {
    configPaths result;
    result.iccPath[0] = result.dmPath[0] = result.sspPath[0] = 0;
    result.intent = 0;
    result.engine = 0;
    const std::u16string speed = preset->getSpeed(), substrate = preset->getSubstrate();
    const std::u16string paperType = preset->getPaperType(), colorMode = preset->getColorMode();

    DOMElement* match = nullptr;
    for (int i = 0; i < getElementCount(u"configuration") && !match; ++i) {
        DOMElement* c = elementAt(u"configuration", i);
        if (firstText(c, u"color_mode") == colorMode && firstText(c, u"speed") == speed &&
            lists(c, u"substrate", substrate) && lists(c, u"paper_type", paperType))
            match = c;
    }
    if (!match) return result;

    qmx::copyToBuffer(result.iccPath, 260, fileIn(u"ICC", firstChildText(match, u"icc_file", u"filename")));
    qmx::copyToBuffer(result.dmPath, 260, fileIn(u"devmode", firstChildText(match, u"devmode", u"filename")));
    if (first(match, u"SSP"))
        qmx::copyToBuffer(result.sspPath, 260, fileIn(u"devmode", firstChildText(match, u"SSP", u"filename")));
    result.engine = engineValue(firstText(match, u"engine"));
    result.intent = intentValue(firstText(match, u"intent"));
    if (DOMElement* offsets = first(match, u"color_adjust_offsets")) {
        // Read in the document's order (brightness before contrast): a bad text fails at the same one.
        result.redAdj = offset(offsets, u"red_adjustment");
        result.greenAdj = offset(offsets, u"green_adjustment");
        result.blueAdj = offset(offsets, u"blue_adjustment");
        result.brightnessAdj = offset(offsets, u"brightness_adjustment");
        result.contrastAdj = offset(offsets, u"contrast_adjustment");
        result.saturationAdj = offset(offsets, u"saturation_adjustment");
    }
    return result;
}

Product::supportedColorModes Product::getSupportedColorModes(Preset* preset) {
    supportedColorModes modes;
    const std::u16string speed = preset->getSpeed(), substrate = preset->getSubstrate();
    const std::u16string paperType = preset->getPaperType();
    for (int i = 0; i < getElementCount(u"configuration"); ++i) {
        DOMElement* c = elementAt(u"configuration", i);
        if (firstText(c, u"speed") != speed || !lists(c, u"substrate", substrate) || !lists(c, u"paper_type", paperType))
            continue;
        std::u16string mode = firstText(c, u"color_mode");
        if (mode == u"Photographic") modes.photo = true;
        else if (mode == u"Graphic") modes.graphic = true;
        else if (mode == u"Greyscale") modes.grey = true;
        else if (mode == u"Classic") modes.classic = true;
    }
    return modes;
}

std::vector<std::u16string> Product::getSupportedPaperTypes(Preset* preset) {
    std::vector<std::u16string> types;
    const std::u16string speed = preset->getSpeed(), substrate = preset->getSubstrate();
    for (int i = 0; i < getElementCount(u"configuration"); ++i) {
        DOMElement* c = elementAt(u"configuration", i);
        if (firstText(c, u"speed") == speed && lists(c, u"substrate", substrate)) addNew(types, c, u"paper_type");
    }
    return types;
}

std::vector<std::u16string> Product::getSupportedSubstrates(Preset* preset) {
    std::vector<std::u16string> substrates;
    const std::u16string speed = preset->getSpeed();
    for (int i = 0; i < getElementCount(u"configuration"); ++i) {
        DOMElement* c = elementAt(u"configuration", i);
        if (firstText(c, u"speed") == speed) addNew(substrates, c, u"substrate");
    }
    return substrates;
}
