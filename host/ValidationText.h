#pragma once
#include <string>

#include "product/Product.h"

// A validation result in words: "valid", else the message the product listing shows for it.
std::u16string validationOutcome(Product::product_validation_error result);
