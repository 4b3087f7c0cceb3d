/*
 * Reads a product's fields from its definition document once that document is loaded. A load
 * either parses the file directly or hands off to the validated load. keepDefinition stores the
 * new document and works out the product's subfolder from it. fileIn puts that subfolder in front
 * of every file path the accessors return. Most accessors go through one of three helpers:
 * belowRoot reads fields under the first ov_prod, switchOn reads on/off flags, and
 * anyConfiguration answers capability questions across all colour configurations.
 */
#include "product/Product.h"

#include "platform/ports/Numbers.h"

Product::Product() = default;

bool Product::loadDocument(const std::u16string& path, bool skipValidation) {
    // The checked path goes to the overload that takes a schema path; that overload sets docPath
    // itself, because this branch returns before the assignment below.
    if (!skipValidation) return loadDocument(path, getSchemaPath());
    docPath = path;
    return parseDefinition(path);
}

bool Product::parseDefinition(const std::u16string& path) {
    // The document is replaced by whatever the parse returns, so a failed parse leaves no document
    // rather than the previous one.
    keepDefinition(path, parser->parse(path.c_str()));
    return document != nullptr;
}

void Product::keepDefinition(const std::u16string& path, DocumentHandle checked) {
    document = std::move(checked);
    // This must run after the assignment, because getID reads the new document. For example, path
    // "C:\P\x.ovprod.xml" with id "ABC" gives subFolder "C:\P/ABC/".
    subFolder = getSubfolderPath(path, getID());
}

std::u16string Product::belowRoot(const char16_t* element) {
    // Reads the named child of the first ov_prod element. Without a document it answers an empty
    // text instead of querying.
    return document ? getChildValue(u"ov_prod", 0, element) : std::u16string();
}

bool Product::switchOn(const char16_t* element, bool whenMissing) {
    // A missing element gives the caller's default. A present one counts as on only when its text
    // is exactly "true", so "True" or "1" read as off.
    if (!document || getElementCount(element) == 0) return whenMissing;
    return belowRoot(element) == u"true";
}

bool Product::anyConfiguration(const char16_t* child, const char16_t* value) {
    // Stops at the first configuration whose child text equals the value exactly.
    int n = getElementCount(u"configuration");
    for (int i = 0; i < n; ++i)
        if (getChildValue(u"configuration", i, child) == value) return true;
    return false;
}

std::u16string Product::fileIn(const char16_t* folder, const std::u16string& fileName) const {
    if (!document) return {};
    // With subFolder "C:\P/ABC/", folder "PRNs" and file "clean.prn", this gives
    // "C:\P/ABC/PRNs/clean.prn". An empty file name still yields the folder path ending in "/".
    return subFolder + folder + u"/" + fileName;
}

std::u16string Product::getID() { return belowRoot(u"prod_id"); }
std::u16string Product::getProductName() { return belowRoot(u"product_name"); }
std::u16string Product::getPrinterName() { return belowRoot(u"printer_name"); }

Product::oem_brand Product::getOEMBrand() {
    // Brand texts are matched exactly, including case; any other text, or none, gives oem_unknown.
    std::u16string brand = belowRoot(u"oem_brand");
    if (brand == u"Ricoh") return oem_ricoh;
    if (brand == u"Epson") return oem_epson;
    if (brand == u"Mutoh") return oem_mutoh;
    return oem_unknown;
}

std::u16string Product::getOEMURL() { return belowRoot(u"oem_url"); }
std::u16string Product::getMainURL() { return belowRoot(u"main_url"); }
std::u16string Product::getEduURL() { return belowRoot(u"education_url"); }
std::u16string Product::getSupportURL() { return belowRoot(u"techsupport_url"); }
std::u16string Product::getInkVendingURL() { return belowRoot(u"inkvending_url"); }
std::u16string Product::getStatusMonType() { return belowRoot(u"status_mon_type"); }
std::u16string Product::getStatusMonRicohDLL() { return belowRoot(u"ricoh_dll"); }

std::uint32_t Product::getDMSize() {
    return document ? static_cast<std::uint32_t>(qmx::textToInt(belowRoot(u"devmode_size"))) : 0;
}

int Product::getMaxRollWidth() {
    // A missing element answers 0 without converting any text.
    if (!document || getElementCount(u"max_roll_width") == 0) return 0;
    return qmx::textToInt(belowRoot(u"max_roll_width"));
}

std::u16string Product::getStepRepeatType() {
    // "Disabled" is the answer when the definition has no step_and_repeat element.
    if (!document || getElementCount(u"step_and_repeat") == 0) return u"Disabled";
    return belowRoot(u"step_and_repeat");
}

std::u16string Product::getTrackerBirdID() { return belowRoot(u"tb_prod_id"); }
std::u16string Product::getTrackerBirdURL() { return belowRoot(u"tb_url"); }

// The four buttons are shown when their element is absent; registration marks and the cutter stay
// off unless switched on.
bool Product::showBuyInkButton() { return switchOn(u"BuyInkButton", true); }
bool Product::showEducationButton() { return switchOn(u"EducationButton", true); }
bool Product::showRemoteAccessButton() { return switchOn(u"RemoteAccessButton", true); }
bool Product::showTechSupportButton() { return switchOn(u"TechSupportButton", true); }
bool Product::supportsRegistrationMarks() { return switchOn(u"RegMarks", false); }
bool Product::useCutter() { return switchOn(u"cutter", false); }

// Each resolution is the x or y child of the first element of its kind. Its text goes through the
// shared integer conversion.
int Product::getAPResX() { return document ? qmx::textToInt(getChildValue(u"AP_res", 0, u"x")) : 0; }
int Product::getAPResY() { return document ? qmx::textToInt(getChildValue(u"AP_res", 0, u"y")) : 0; }
int Product::getHQResX() { return document ? qmx::textToInt(getChildValue(u"HQ_res", 0, u"x")) : 0; }
int Product::getHQResY() { return document ? qmx::textToInt(getChildValue(u"HQ_res", 0, u"y")) : 0; }
int Product::getHSResX() { return document ? qmx::textToInt(getChildValue(u"HS_res", 0, u"x")) : 0; }
int Product::getHSResY() { return document ? qmx::textToInt(getChildValue(u"HS_res", 0, u"y")) : 0; }

std::uint32_t Product::getVersionBuild() {
    return document ? static_cast<std::uint32_t>(qmx::textToInt(getChildValue(u"version", 0, u"build"))) : 0;
}

int Product::getTrayCount() { return getElementCount(u"paper_source"); }
std::u16string Product::getTrayName(int i) { return getChildValue(u"paper_source", i, u"name"); }
// A tray's value is its id child, read at the same index as getTrayName's name child.
int Product::getTrayValue(int i) { return document ? qmx::textToInt(getChildValue(u"paper_source", i, u"id")) : 0; }

int Product::getHeadCleanCount() { return getElementCount(u"head_clean_prn"); }
// Names come from the element's name attribute, while the matching path comes from its filename
// child element.
std::u16string Product::getHeadCleanName(int i) { return getAttributeValue(u"head_clean_prn", i, u"name"); }
std::u16string Product::getHeadCleanPath(int i) {
    return fileIn(u"PRNs", getChildValue(u"head_clean_prn", i, u"filename"));
}

int Product::getFullPagePRNCount() { return getElementCount(u"full_page_prn"); }
std::u16string Product::getFullPagePRNName(int i) { return getAttributeValue(u"full_page_prn", i, u"name"); }
std::u16string Product::getFullPagePRNPath(int i) {
    return fileIn(u"PRNs", getChildValue(u"full_page_prn", i, u"filename"));
}

int Product::getPrimaryPRNCount() { return getElementCount(u"primary_prn"); }
std::u16string Product::getPrimaryPRNName(int i) { return getAttributeValue(u"primary_prn", i, u"name"); }
std::u16string Product::getPrimaryPRNPath(int i) {
    return fileIn(u"PRNs", getChildValue(u"primary_prn", i, u"filename"));
}

std::u16string Product::getNozzleCheckPRN() {
    return fileIn(u"PRNs", getChildValue(u"nozzle_check_prn", 0, u"filename"));
}
std::u16string Product::getNozzleCheckGraphic() {
    return fileIn(u"graphics", getChildValue(u"nozzle_check_graphic", 0, u"filename"));
}
std::u16string Product::getBrandGraphic() {
    return fileIn(u"graphics", getChildValue(u"branding_graphic", 0, u"filename"));
}
std::u16string Product::getPaletteGraphic() {
    return fileIn(u"graphics", getChildValue(u"palette_graphic", 0, u"filename"));
}

// True when any configuration offers the mode, whatever its speed, substrate or paper type.
bool Product::supportsPhotoMode() { return anyConfiguration(u"color_mode", u"Photographic"); }
bool Product::supportsGraphicMode() { return anyConfiguration(u"color_mode", u"Graphic"); }
bool Product::supportsGreyscaleMode() { return anyConfiguration(u"color_mode", u"Greyscale"); }
bool Product::supportsClassicMode() { return anyConfiguration(u"color_mode", u"Classic"); }
bool Product::supportsHighQuality() { return anyConfiguration(u"speed", u"High Quality"); }
bool Product::supportsHighSpeed() { return anyConfiguration(u"speed", u"High Speed"); }
bool Product::supportsAdvPhoto() { return anyConfiguration(u"speed", u"Advanced Photo"); }

std::u16string Product::getLangString(const char16_t* key) {
    // Checking the count first keeps a definition without ov_lang from being queried for an
    // element it lacks.
    if (getElementCount(u"ov_lang") == 0) return {};
    return getChildValue(u"ov_lang", 0, key);
}
