// Preset files: a preset is accepted for a product when it is valid against the preset schema and
// its "prod_id" is exactly the product's id. Every load checks both before it parses.
#include "paths/Folders.h"
#include "platform/ports/Format.h"
#include "preset/Preset.h"
#include "xml/XmlValidation.h"

namespace {

// Text of the first prod_id below the first ov_preset of a parsed document (none: empty).
std::u16string productOf(XmlDOMDocument& doc) { return doc.getChildValue(u"ov_preset", 0, u"prod_id"); }

}  // namespace

bool Preset::validateFile(const std::u16string& path, const std::u16string& schemaPath, const std::u16string& id) {
    if (!validateAgainstSchemas({path}, {schemaPath})) return false;
    XmlDOMDocument doc(path.c_str());
    return productOf(doc) == id;
}

bool Preset::validateFile(const std::u16string& path, const std::u16string& id) {
    return validateFile(path, getSchemaPath(), id);
}

bool Preset::validateFromMemory(const std::u16string& xml, const std::u16string& schemaPath, const std::u16string& id) {
    if (!validateStringAgainstSchemas(xml, {schemaPath})) return false;
    XmlDOMParser parser;
    XmlDOMDocument doc(parser.parseString(xml));
    return productOf(doc) == id;
}

bool Preset::validateFromMemory(const std::u16string& xml, const std::u16string& id) {
    return validateFromMemory(xml, getSchemaPath(), id);
}

void Preset::resetDocument() {
    if (document) document->release();
    document = nullptr;
    delete parser;
    parser = new XmlDOMParser();
}

bool Preset::loadFromFile(const std::u16string& path, const std::u16string& schemaPath) {
    resetDocument();
    if (!validateFile(path, schemaPath, productID)) return false;
    document = parser->parse(path.c_str());
    return document != nullptr;
}

bool Preset::loadFromFile(const std::u16string& path) { return loadFromFile(path, getSchemaPath()); }

bool Preset::loadFromBytes(std::string bytes, const std::u16string& name) {
    resetDocument();
    if (!validateBytesAgainstSchemas(bytes, name, {getSchemaPath()})) return false;
    document = parser->parseBytes(std::move(bytes), name);
    // The product check reads the document the preset keeps, rather than parsing the bytes twice.
    if (document && productOf(*this) == productID) return true;
    resetDocument();
    return false;
}

bool Preset::loadFromMemory(const std::u16string& xml) {
    resetDocument();
    if (!validateFromMemory(xml, productID)) return false;
    document = parser->parseString(xml);
    return document != nullptr;
}

bool Preset::save(const std::u16string& path) { return OutputXML(path); }

bool Preset::save() {
    if (!document) return false;
    std::u16string id = qmx::wformatN(20, u"%lu", getID());
    std::u16string folder = getUserFolderPath(true);
    // Without the user's folder the file would land in the current folder: refuse instead.
    if (folder.empty()) return false;
    std::u16string name = getName();
    if (folders::isPlainName(name) && save(folder + name + u".ovpreset.xml")) return true;
    return save(folder + id + u".ovpreset.xml");
}
