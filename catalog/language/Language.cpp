/*
 * Finds the language tables (files ending in ".ovlang.xml") in one folder, checks them against
 * that folder's ovlang.xsd, and then answers text lookups from one loaded table. The constructor
 * validates at once, and validate sets languageCount, which getLangDescs and setLanguage both
 * depend on. getLangDescs fills a caller's array sized by getCount(). setLanguage loads one table
 * by its two-letter id. getString asks the product's own texts first and the loaded table second.
 */
#include "language/Language.h"

#include <algorithm>
#include <vector>

#include "paths/Folders.h"
#include "platform/ports/Diagnostics.h"
#include "platform/ports/MessageBox.h"
#include "product/Product.h"
#include "xml/XmlValidation.h"

namespace {
constexpr const char16_t* tableSuffix = u".ovlang.xml";
}

Language::Language(Product* ownTexts) : Language(folders::driver(), ownTexts) {}

Language::Language(const std::u16string& folder, Product* ownTexts) : languageFolder(folder), product(ownTexts) {
    // A failed validation shows a message but still finishes building the object, with
    // languageCount left at 0.
    if (!validate()) qmx::messageBox(nullptr, u"Failed to validate languages.", u"QMX", qmx::MB_OK);
}

std::u16string Language::pattern() const { return languageFolder + u"*" + tableSuffix; }

// The count is reset first, so a failed search also leaves it at 0.
bool Language::validate() {
    languageCount = 0;
    std::vector<std::u16string> schemas{languageFolder + u"ovlang.xsd"};
    auto found = folders::search(pattern());
    if (!found) return false;
    std::vector<std::u16string> files;
    for (const std::u16string& name : *found) {
        qmx::diagOut(u"Found file: %ws\r\n", name);
        files.push_back(languageFolder + name);
        ++languageCount;
    }
    if (validateAgainstSchemas(files, schemas)) return true;
    // A schema failure discards the count, so getCount reports 0 and setLanguage refuses every id.
    languageCount = 0;
    return false;
}

int Language::getCount() { return languageCount; }

void Language::getLangDescs(langdesc* descs) {
    if (languageCount == 0) return;
    // Every entry is zeroed first, so entries beyond the files found now stay empty.
    std::fill(descs, descs + languageCount, langdesc{});
    auto found = folders::search(pattern());
    if (!found) return;
    // Files added since construction are not listed: the caller's array has getCount() entries.
    const std::size_t count = std::min(found->size(), static_cast<std::size_t>(languageCount));
    for (std::size_t i = 0; i < count; ++i) {
        qmx::diagOut(u"Found file: %ws\r\n", (*found)[i]);
        XmlDOMDocument table((languageFolder + (*found)[i]).c_str());
        std::u16string id = table.getAttributeValue(u"ov_lang", 0, u"lang_id");
        // Only the first two characters of lang_id are kept, which fit the 3-element buffer.
        qmx::copyToBuffer(descs[i].langId, 3, std::u16string_view(id).substr(0, 2));
        qmx::copyToBuffer(descs[i].langName, 16, table.getAttributeValue(u"ov_lang", 0, u"name"));
    }
}

bool Language::setLanguage(std::u16string id) {
    if (languageCount < 1) return false;
    // Ids of any length other than 2 are refused without touching the loaded document.
    if (id.size() != 2) return false;
    // The document is replaced by the parse result, so a failed parse leaves no table loaded
    // rather than the previous one.
    document = plainParser().parse((languageFolder + id + tableSuffix).c_str());
    return document != nullptr;
}

std::u16string Language::getString(const char16_t* key) {
    if (product) {
        // An empty product string falls through to the table.
        std::u16string own = product->getLangString(key);
        if (!own.empty()) return own;
    }
    // Before any table is loaded there is nothing more to say.
    if (!document) return {};
    return getChildValue(u"ov_lang", 0, key);
}
