#pragma once
#include <string>

#include "product/Product.h"

// A validation result in words: "valid", else the message the product listing shows for it.
std::u16string validationOutcome(Product::product_validation_error result);

// The result's own name and number, as "product_valid, 9".
std::u16string validationCode(Product::product_validation_error result);
