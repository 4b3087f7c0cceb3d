// qmx4 text [--product FILE] [--language ID] KEY...: the texts the suite shows for these keys, in the
// current language (or the one named), with the product's own texts first.
#include <filesystem>
#include <memory>
#include <vector>

#include "Command.h"
#include "Preconditions.h"
#include "language/Language.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "product/Product.h"
#include "settings/GlobalSettings.h"

namespace {

int run(const std::vector<std::string>& args) {
    std::string productFile;
    std::u16string id;
    std::vector<std::u16string> keys;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--product" || args[i] == "--language") {
            if (i + 1 == args.size()) {
                qmx::printErr("qmx4: %s needs a value\n", args[i]);
                return 1;
            }
            if (args[i + 1].empty()) {
                qmx::printErr("qmx4: %s needs a value: an empty one names nothing\n", args[i]);
                return 2;
            }
            if (args[i] == "--product") productFile = args[++i];
            else id = qmx::fromUtf8(args[++i]);
        } else {
            keys.push_back(qmx::fromUtf8(args[i]));
        }
    }
    if (keys.empty()) return usageError("text");
    if (!productFile.empty() && !fileThere(productFile)) return 1;

    // Only a valid definition is read: the plain load is for trusted files.
    std::unique_ptr<Product> product;
    if (!productFile.empty()) {
        std::optional<std::u16string> absolute = absolutePath(productFile);
        if (!absolute) return 2;
        const std::u16string& path = *absolute;
        product = std::make_unique<Product>();
        if (product->load(path, Product::Check::schema) != Product::product_valid) {
            qmx::printErr(u"qmx4: %ws is not a valid product definition\n", path);
            return 1;
        }
    }

    Language language(product.get());
    if (id.empty()) id = GlobalSettings().getLanguage();
    if (!language.setLanguage(id)) {
        qmx::printErr(u"qmx4: the language \"%ws\" cannot be loaded (see qmx4 languages)\n", id);
        return 1;
    }
    qmx::printOut(u"\nTexts in \"%ws\"%ws\n", id, product ? u" for product " + product->getID() : u"");
    int unknown = 0;
    for (const std::u16string& key : keys) {
        const bool own = product && !product->getLangString(key.c_str()).empty();
        const std::u16string text = language.getString(key.c_str());
        // The tables hold every key the schema knows: a key without a text is not one of them.
        if (text.empty() && !own) {
            qmx::printErr(u"qmx4: there is no text \"%ws\" (the keys are listed in ovlang.xsd)\n", key);
            ++unknown;
            continue;
        }
        qmx::printOut(u"  %-24ws %ws%ws\n", key, text, own ? u"   (the product's own text)" : u"");
    }
    return unknown == 0 ? 0 : 1;
}

RegisterCommand reg({"text", "[--product FILE] [--language ID] KEY...", "show texts in the current language", run, true});

}  // namespace
