// Preset files: a preset is accepted for a product when it is valid against the preset schema and
// its "prod_id" is exactly the product's id. Every load checks both on the one document it reads.
#include <cerrno>

#include "paths/Folders.h"
#include "platform/ports/Format.h"
#include "preset/Preset.h"
#include "xml/XmlFieldReader.h"
#include "xml/XmlValidation.h"

namespace {

// Whether the preset (its document or the texts read of it) is one of the product's: its first
// prod_id below the root is exactly the product's id.
template <class Definition>
bool ofProduct(Definition& preset, const std::u16string& productID) {
    return preset.getChildValue(u"ov_preset", 0, u"prod_id") == productID;
}

}  // namespace

bool Preset::keepIfOfProduct(DocumentHandle doc) {
    document = std::move(doc);
    if (document && !ofProduct(*this, productID)) document.reset();
    return document != nullptr;
}

// Nothing is kept, so no document is built.
bool Preset::validateFile(const std::u16string& path, const std::u16string& schemaPath, const std::u16string& id) {
    XmlFieldReader preset({XmlFieldReader::Field{u"ov_preset", u"prod_id"}});
    return scanValidatedFile(path, {schemaPath}, preset) && ofProduct(preset, id);
}

bool Preset::validateFile(const std::u16string& path, const std::u16string& id) {
    return validateFile(path, getSchemaPath(), id);
}

bool Preset::validateFromMemory(const std::u16string& xml, const std::u16string& schemaPath, const std::u16string& id) {
    return Preset(id).keepIfOfProduct(loadValidatedString(xml, {schemaPath}));
}

bool Preset::validateFromMemory(const std::u16string& xml, const std::u16string& id) {
    return validateFromMemory(xml, getSchemaPath(), id);
}

// The document that was validated is the one kept: each load reads and parses once.
bool Preset::loadFromFile(const std::u16string& path, const std::u16string& schemaPath) {
    document.reset();
    return keepIfOfProduct(loadValidatedFile(path, {schemaPath}));
}

bool Preset::loadFromFile(const std::u16string& path) { return loadFromFile(path, getSchemaPath()); }

bool Preset::loadFromBytes(std::string bytes, const std::u16string& name) {
    document.reset();
    return keepIfOfProduct(loadValidatedBytes(std::move(bytes), name, {getSchemaPath()}));
}

std::unique_ptr<Preset> Preset::loadAnyFromFile(const std::u16string& path) {
    auto preset = std::make_unique<Preset>(u"");
    preset->document = loadValidatedFile(path, {getSchemaPath()});
    preset->productID = preset->getChildValue(u"ov_preset", 0, u"prod_id");
    if (preset->productID.empty()) return nullptr;
    return preset;
}

bool Preset::loadFromMemory(const std::u16string& xml) {
    document.reset();
    return keepIfOfProduct(loadValidatedString(xml, {getSchemaPath()}));
}

bool Preset::save(const std::u16string& path) { return OutputXML(path); }

bool Preset::save() {
    if (!document) return false;
    std::u16string folder = getUserFolderPath(true);
    // Without the user's folder the file would land in the current folder: refuse instead.
    if (folder.empty()) return false;
    // A new preset never replaces a file: a name that is taken leads to the id's file, an id whose
    // file is taken (a copy made in the same second, say) to the next free id.
    std::u16string name = getName();
    if (folders::isPlainName(name) && OutputNewXML(folder + name + u".ovpreset.xml") == 0) return true;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int written = OutputNewXML(folder + qmx::wformatN(20, u"%lu", getID()) + u".ovpreset.xml");
        if (written != EEXIST) return written == 0;
        setID(nextFreeID(getID() + 1, {}));
    }
    return false;
}
