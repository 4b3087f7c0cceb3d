#include "ValidationText.h"

#include "product/ProductList.h"

std::u16string validationOutcome(Product::product_validation_error result) {
    if (result == Product::product_valid) return u"valid";
    std::u16string text = ProductList::getValidationMessage(result);
    for (char16_t& c : text)
        if (c == u'\n') c = u' ';  // one line per product in a listing
    return text;
}
