/*
 * Builds the paths of a product's files: definitions are named <id>.ovprod.xml in the products
 * folder, a product's own files sit in a folder named by its id beside its definition, and the
 * schema is in the driver folder.
 */
#include "paths/Folders.h"
#include "product/Product.h"

std::u16string Product::getFolderPath() { return folders::products(); }

std::u16string Product::getExpectedPath(const std::u16string& productID) {
    if (!folders::isPlainName(productID)) return {};  // an id never chooses the folder
    return getFolderPath() + productID + u"." + u"ovprod.xml";
}

// Takes the folder part up to the last slash or backslash; for example "C:/p/X.ovprod.xml" with
// "X" gives "C:/p/X/". A path with no separator is used whole as the folder.
std::u16string Product::getSubfolderPath(const std::u16string& filePath, const std::u16string& name) {
    std::size_t sep = filePath.find_last_of(u"/\\");
    std::u16string folder = sep == std::u16string::npos ? filePath : filePath.substr(0, sep);
    return folder + u"/" + name + u"/";
}

std::u16string Product::getSchemaPath() { return folders::driver() + u"ovprod.xsd"; }
