// Integrity of a product: its definition is valid against the product schema, every file it names
// with a digest has exactly that MD5 digest, and its default preset is valid. The definition is
// parsed once, by the schema check, and the validated loads keep that document for a product that
// passes.
#include "platform/ports/Diagnostics.h"
#include "platform/ports/Format.h"
#include "platform/ports/MessageBox.h"
#include "preset/Preset.h"
#include "product/FileDigest.h"
#include "product/Product.h"
#include "xml/XmlValidation.h"

namespace {

// One kind of file the digest stage checks, in the order the stage checks them.
struct DigestedFiles {
    const char16_t* element;
    const char16_t* folder;  // in the product's subfolder
    bool everyOne;           // every element of the kind, else the first only
    Product::product_validation_error failure;
};

constexpr DigestedFiles digestedFiles[] = {
    {u"icc_file", u"ICC", true, Product::icc_invalid},
    {u"devmode", u"devmode", true, Product::devmode_invalid},
    {u"nozzle_check_prn", u"PRNs", false, Product::nozzle_check_prn_invalid},
    {u"nozzle_check_graphic", u"graphics", false, Product::nozzle_check_graphic_invalid},
    {u"branding_graphic", u"graphics", false, Product::brand_graphic_invalid},
    {u"palette_graphic", u"graphics", false, Product::palette_graphic_invalid},
};

void showValidationBox(const qmx::wstring& text) { qmx::messageBox(nullptr, text, u"QMX4", qmx::MB_OK); }

// Whether the index-th element of the kind names a file whose digest is the one written next to it.
// A missing element or child reads as empty text on both sides, so it passes when the file name is
// missing too: an empty name names no file, and nothing is hashed or printed for such an entry.
bool digestMatches(XmlDOMDocument& definition, const DigestedFiles& kind, int index, const std::u16string& subFolder) {
    std::u16string fileName = definition.getChildValue(kind.element, index, u"filename");
    std::u16string expected = definition.getChildValue(kind.element, index, u"md5");
    if (fileName.empty() && expected.empty()) return true;
    std::u16string seen = fileName.empty() ? std::u16string() : getFileMD5(subFolder + kind.folder + u"/" + fileName);
    qmx::diagOut(u"\nMD5 matching: \n\t%ws\n\t%ws", fileName, expected);
    if (seen == expected) return true;
    showValidationBox(qmx::wformatN(260, u"MD5 mismatch: %ws\nSeen: %ws\nExpected: %ws", fileName, seen, expected));
    return false;
}

}  // namespace

Product::product_validation_error Product::validate(const std::u16string& path, const std::u16string& schemaPath,
                                                    DocumentHandle& checked) {
    checked.reset();
    // The document the schema stage checked is the one the later stages read and the caller keeps.
    XmlDOMDocument definition(loadValidatedFile(path, {schemaPath}));
    if (!definition.document) return schema_invalid;

    std::u16string productID = definition.getChildValue(u"ov_prod", 0, u"prod_id");
    std::u16string subFolder = getSubfolderPath(path, productID);
    for (const DigestedFiles& kind : digestedFiles) {
        int count = kind.everyOne ? definition.getElementCount(kind.element) : 1;
        for (int i = 0; i < count; ++i)
            if (!digestMatches(definition, kind, i, subFolder)) return kind.failure;
    }

    // An id that names no preset folder has no default preset; the current folder is never searched.
    std::u16string presetFolder = Preset::getGlobalFolderPath(productID);
    std::u16string defaultPreset = presetFolder + u"default" + u".ovpreset.xml";
    if (presetFolder.empty() || !Preset::validateFile(defaultPreset, productID)) {
        showValidationBox(qmx::wformatN(260, u"\nDoes not exist: %ws", defaultPreset));
        return preset_invalid;
    }
    checked = std::move(definition.document);
    return product_valid;
}

Product::product_validation_error Product::validate(const std::u16string& path, const std::u16string& schemaPath) {
    DocumentHandle checked;
    return validate(path, schemaPath, checked);
}

Product::product_validation_error Product::validate(const std::u16string& path) {
    return validate(path, getSchemaPath());
}

Product::Product(const std::u16string& path) { loadDocument(path, false); }

Product::product_validation_error Product::load(const std::u16string& path, Check check) {
    docPath = path;
    DocumentHandle checked;
    product_validation_error result = schema_invalid;
    if (check == Check::full) result = validate(path, getSchemaPath(), checked);
    else if ((checked = loadValidatedFile(path, {getSchemaPath()}))) result = product_valid;
    if (result == product_valid) keepDefinition(path, std::move(checked));
    return result;
}

bool Product::loadDocument(const std::u16string& path, const std::u16string& schemaPath) {
    docPath = path;
    DocumentHandle checked;
    if (validate(path, schemaPath, checked) != product_valid) return false;
    keepDefinition(path, std::move(checked));
    return true;
}

bool Product::loadDocFromExpectedLocation(const std::u16string& productID, bool skipValidation) {
    return loadDocument(getExpectedPath(productID), skipValidation);
}
