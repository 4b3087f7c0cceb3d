/*
 * Turns a product validation result into text for command reports: a one-line message taken from
 * the product list's messages, and a code that pairs the result's enumerator name with its number.
 */
#include "ValidationText.h"

#include "platform/ports/Format.h"
#include "product/ProductList.h"

std::u16string validationOutcome(Product::product_validation_error result) {
    if (result == Product::product_valid) return u"valid";
    std::u16string text = ProductList::getValidationMessage(result);
    for (char16_t& c : text)
        if (c == u'\n') c = u' ';  // one line per product in a listing
    return text;
}

std::u16string validationCode(Product::product_validation_error result) {
    // A value that matches none of the cases keeps "unknown" but still shows its number.
    const char16_t* name = u"unknown";
    switch (result) {
    case Product::schema_invalid: name = u"schema_invalid"; break;
    case Product::icc_invalid: name = u"icc_invalid"; break;
    case Product::devmode_invalid: name = u"devmode_invalid"; break;
    case Product::nozzle_check_prn_invalid: name = u"nozzle_check_prn_invalid"; break;
    case Product::nozzle_check_graphic_invalid: name = u"nozzle_check_graphic_invalid"; break;
    case Product::brand_graphic_invalid: name = u"brand_graphic_invalid"; break;
    case Product::palette_graphic_invalid: name = u"palette_graphic_invalid"; break;
    case Product::preset_invalid: name = u"preset_invalid"; break;
    case Product::product_valid: name = u"product_valid"; break;
    }
    // For example, schema_invalid prints as "schema_invalid, " followed by its numeric value.
    return qmx::wformat(u"%ws, %i", name, static_cast<int>(result));
}
