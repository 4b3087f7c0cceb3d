#pragma once
#include <string>

#include "xml/XmlDOMDocument.h"

class Product;

// The language tables: one file ID.ovlang.xml per language (root ov_lang, one element per text key)
// in a folder, checked against ovlang.xsd once at construction. One table is loaded at a time;
// a product's own texts come before it.
class QMX4_EXPORT Language : public XmlDOMDocument {
public:
    // One language, as getLangDescs lists it.
    struct langdesc {
        char16_t langId[3];    // first two characters of "lang_id", zero-terminated
        char16_t langName[16]; // "name", at most 15 characters, zero-terminated
    };

    // The tables in the printer driver's folder. When they fail validation a "QMX" message box says
    // so and the object has no languages.
    explicit Language(Product* product = nullptr);
    // The tables in `folder`, which ends with a separator.
    Language(const std::u16string& folder, Product* product);

    // Number of languages found at construction; 0 when validation failed.
    int getCount();
    // Fills getCount() entries of `descs` in the folder's search order.
    void getLangDescs(langdesc* descs);
    // Loads the table of a two-character id; true when a document was obtained. Any other length
    // keeps the loaded table.
    bool setLanguage(std::u16string id);
    // The product's own non-empty text for `key`, else the loaded table's, else empty.
    std::u16string getString(const char16_t* key);

protected:
    int languageCount = 0;
    std::u16string languageFolder;
    Product* product = nullptr;

private:
    // Finds the tables and checks them all against ovlang.xsd; sets languageCount.
    bool validate();
    // The search pattern of the tables: folder + "*" + ".ovlang.xml".
    std::u16string pattern() const;
};
