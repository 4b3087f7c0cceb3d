/*
 * Turns a PRODUCT argument into a loaded product. definitionPath takes an existing regular file as
 * its absolute path, and otherwise asks Product for the expected path of an installed product with
 * that id. loadProductArgument then requires that path to exist and to pass the full check, and
 * says why on standard error when it does not. presetOfProduct compares the two ids.
 */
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
        // A failing absolute() gives an empty path, which the caller reports as no installed
        // product.
        return ec ? std::u16string() : qmx::fromUtf8(path.string());
    }
    return Product::getExpectedPath(qmx::fromUtf8(argument));
}

}  // namespace

std::unique_ptr<Product> loadProductArgument(const std::string& argument) {
    std::u16string path = definitionPath(argument);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(qmx::toUtf8(path), ec)) {
        qmx::printErr("qmx4: there is no installed product \"%s\" (qmx4 products lists them)\n", argument);
        return nullptr;
    }
    auto product = std::make_unique<Product>();
    Product::product_validation_error result = product->load(path, Product::Check::full);
    if (result != Product::product_valid) {
        qmx::printErr(u"qmx4: %ws is not a valid installed product (%ws)\n", path, validationOutcome(result));
        return nullptr;
    }
    return product;
}

bool presetOfProduct(Preset& preset, Product& product) {
    // Ids must match exactly; nothing is changed either way.
    if (preset.getProductID() == product.getID()) return true;
    qmx::printErr(u"qmx4: the preset is one of product %ws, not of %ws\n", preset.getProductID(), product.getID());
    return false;
}
