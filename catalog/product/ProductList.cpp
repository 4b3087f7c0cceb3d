// The listing of installed products: every definition in the products folder that passes its
// integrity check and whose driver serves a printer, copied into fixed-size entries.
#include "product/ProductList.h"

#include <iterator>

#include "paths/Folders.h"
#include "platform/ports/Diagnostics.h"
#include "platform/ports/MessageBox.h"
#include "platform/ports/Text.h"
#include "platform/ports/Shell.h"
#include "product/FileDigest.h"

namespace {

// An error box with no owner window, used only for listings that were given a digest.
void showListingBox(const char16_t* text) {
    qmx::messageBox(nullptr, text, u"QMX4", qmx::MB_ICONERROR | qmx::MB_OK);
}

}  // namespace

// The products folder is read once, here, and every listing searches that same folder.
ProductList::ProductList() : productFolder(Product::getFolderPath()) {}

// The text the digest listing shows for a rejected file. product_valid has no case and gets the
// default text, but the listing only calls this for other results.
const char16_t* ProductList::getValidationMessage(Product::product_validation_error result) {
    switch (result) {
    case Product::schema_invalid: return u"Product failed schema validation.\nPlease update or reinstall the latest version.";
    case Product::icc_invalid: return u"Product's ICC file(s) failed validation.";
    case Product::devmode_invalid: return u"Product's devmode file(s) failed validation.";
    case Product::nozzle_check_prn_invalid: return u"Product's nozzle check PRN file failed validation.";
    case Product::nozzle_check_graphic_invalid: return u"Product's nozzle check graphic file failed validation.";
    case Product::brand_graphic_invalid: return u"Product's brand graphic file failed validation.";
    case Product::palette_graphic_invalid: return u"Product's cosure graphic file failed validation.";
    case Product::preset_invalid: return u"Product does not have a valid preset file.";
    default: return u"Unkown error.";
    }
}

// With no digest every definition is checked and each rejection is silent.
int ProductList::loadProductNames() { return list(nullptr, nullptr); }

// Only files whose MD5 text equals `digest` are loaded, and each rejection of such a file is shown
// to the user.
int ProductList::loadProductNames(const std::u16string& digest) { return list(&digest, nullptr); }

// Count, table and checked list are all reset before either early return, so a failed search
// leaves getCount() at 0. The table is value-initialised, so each unused entry holds empty,
// terminated texts.
int ProductList::list(const std::u16string* digest, Keep* keep) {
    entryCount = 0;
    entries.reset(new productEntry[maxEntries]());
    checked.clear();
    // Without a shared folder the pattern would search the current folder: nothing is listed then.
    if (productFolder.empty()) return -1;
    // Searches for every file in the products folder whose name ends in ".ovprod.xml".
    auto found = folders::search(productFolder + u"*." + u"ovprod.xml");
    if (!found) return -1;

    for (const std::u16string& name : *found) {
        // Once the table holds maxEntries, later files are neither checked nor recorded in
        // checked.
        if (entryCount == maxEntries) break;
        qmx::diagOut(u"Found file: %ws\r\n", name);
        std::u16string path = productFolder + name;
        // A file whose digest differs is skipped before it is loaded, so it is not recorded in
        // checked either.
        if (digest && getFileMD5(path) != *digest) continue;

        // One validated load per definition: the document validate checked is the one read here.
        auto product = std::make_unique<Product>();
        Product::product_validation_error result = product->load(path, Product::Check::full);
        // Recorded whatever the outcome, so files left out below for a missing printer still
        // appear here as valid.
        checked.push_back({name, result});
        if (result != Product::product_valid) {
            if (digest) showListingBox(getValidationMessage(result));
            continue;
        }
        // A valid product is still left out when no installed printer uses its driver.
        if (!Product::OEMPrinterExists(product->getPrinterName())) {
            if (digest) {
                showListingBox(u"No OEM Printer found.");
                qmx::openWebAddress(nullptr, product->getOEMURL());
            }
            continue;
        }
        // entryCount grows only here, so entries 0 .. entryCount - 1 are exactly the products that
        // passed both tests, in search order.
        productEntry& e = entries[entryCount++];
        // Each field size is given in char16_t units, the unit copyToBuffer cuts to.
        qmx::copyToBuffer(e.productID, std::size(e.productID), product->getID());
        qmx::copyToBuffer(e.productName, std::size(e.productName), product->getProductName());
        qmx::copyToBuffer(e.oemName, std::size(e.oemName), product->getPrinterName());
        qmx::copyToBuffer(e.filePath, std::size(e.filePath), path);
        // A later matching entry replaces the kept product, so keep ends with the last match. Any
        // product not moved out is destroyed at the end of its iteration.
        if (keep && product->getPrinterName() == keep->driver) keep->product = std::move(product);
    }
    return entryCount;
}

// Searching from the end returns the last matching index, the same entry the keep step holds on
// to.
int ProductList::findDriver(const std::u16string& driverName) const {
    for (int i = entryCount - 1; i >= 0; --i)
        if (getOEMName(i) == driverName) return i;
    return -1;
}

const ProductList::productEntry* ProductList::entry(int i) const {
    // Null for an index outside the listing or before any listing has run, so each getter below
    // returns empty text then.
    return entries && i >= 0 && i < entryCount ? &entries[i] : nullptr;
}

// Each field is read as a terminated buffer, so the text ends at its first terminator.
std::u16string ProductList::getProductName(int i) const { return entry(i) ? entry(i)->productName : u""; }
std::u16string ProductList::getOEMName(int i) const { return entry(i) ? entry(i)->oemName : u""; }
std::u16string ProductList::getProductID(int i) const { return entry(i) ? entry(i)->productID : u""; }
std::u16string ProductList::getProductFilePath(int i) const { return entry(i) ? entry(i)->filePath : u""; }
