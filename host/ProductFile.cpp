#include "ProductFile.h"

#include <filesystem>
#include <vector>

#include "ValidationText.h"
#include "paths/Folders.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"
#include "xml/XmlValidation.h"

namespace {

std::u16string definitionPath(const std::string& argument) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(argument, ec)) {
        std::filesystem::path path = std::filesystem::absolute(argument, ec);
        return ec ? std::u16string() : qmx::fromUtf8(path.string());
    }
    return Product::getExpectedPath(qmx::fromUtf8(argument));
}

}  // namespace

std::unique_ptr<Product> loadProductArgument(const std::string& argument) {
    std::u16string path = definitionPath(argument);
    auto product = std::make_unique<Product>();
    if (path.empty() || !product->loadDocument(path, false)) {
        qmx::printErr(u"qmx4: %ws is not a valid installed product (%ws)\n", path.empty() ? qmx::fromUtf8(argument) : path,
                      path.empty() ? u"no such product" : validationOutcome(Product::validate(path)));
        return nullptr;
    }
    return product;
}

bool presetOfProduct(Preset& preset, Product& product) {
    if (preset.getProductID() == product.getID()) return true;
    qmx::printErr(u"qmx4: the preset is one of product %ws, not of %ws\n", preset.getProductID(), product.getID());
    return false;
}
