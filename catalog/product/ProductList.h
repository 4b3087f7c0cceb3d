#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "product/Product.h"

// The installed products that pass their integrity check and whose printer driver serves at least
// one printer, by index: names, driver names, ids and definition paths, copied into a table of at
// most 1000 fixed-size entries by each listing.
class QMX4_EXPORT ProductList {
public:
    // One listed product; a text longer than its field is cut to the field's size less the terminator.
    struct productEntry {
        char16_t productName[220];
        char16_t oemName[220];  // the product's printer_name: the driver of its printers
        char16_t productID[32];
        char16_t filePath[260];
    };
    static constexpr int maxEntries = 1000;

    ProductList();
    // Copies would have to share or duplicate the table; nothing needs one.
    ProductList(const ProductList&) = delete;
    ProductList& operator=(const ProductList&) = delete;

    // Lists the valid products with an installed driver; the number of entries, or -1 when the
    // products folder cannot be searched or holds no definition.
    int loadProductNames();
    // The same for the definition files whose MD5 digest text is `digest`, telling the user why such a
    // file is left out (and opening the maker's web site when no printer uses its driver).
    int loadProductNames(const std::u16string& digest);

    int getCount() const { return entryCount; }
    // Fields of entry i; empty outside 0 .. getCount() - 1.
    std::u16string getProductName(int i) const;
    std::u16string getOEMName(int i) const;
    std::u16string getProductID(int i) const;
    std::u16string getProductFilePath(int i) const;

    // The last entry whose OEM name is exactly `driverName`; -1 when none is.
    int findDriver(const std::u16string& driverName) const;

    // A definition file the last listing checked (by name in the products folder) and its outcome.
    struct CheckedDefinition {
        std::u16string fileName;
        Product::product_validation_error result;
    };
    // Every definition the last listing checked, in order: each was checked once.
    const std::vector<CheckedDefinition>& getChecked() const { return checked; }

    // The driver name of the printer of that name (exactly); empty when there is none.
    static std::u16string getPrinterModelName(const std::u16string& printerName);

    // Which product serves the printers of a driver: of the installed products that pass `check` and
    // whose printer_name is exactly `driverName`, the last one in the listing's order (definition
    // files by name). With Check::full that is the listing's last matching entry. The product is
    // loaded by its check, so its definition is parsed once; null when none matches.
    static std::unique_ptr<Product> productForDriver(const std::u16string& driverName, Product::Check check);

    // What the listing tells the user about a validation result ("Unkown error." for a value it
    // does not know).
    static const char16_t* getValidationMessage(Product::product_validation_error result);

private:
    // Lists the products; with `keep` set, the product of the last entry whose printer name is
    // keep->driver is handed to keep->product.
    struct Keep {
        const std::u16string& driver;
        std::unique_ptr<Product> product;
    };
    int list(const std::u16string* digest, Keep* keep);
    const productEntry* entry(int i) const;

    std::u16string productFolder;
    int entryCount = 0;
    std::unique_ptr<productEntry[]> entries;
    std::vector<CheckedDefinition> checked;
};
