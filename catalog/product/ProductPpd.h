#pragma once
// The printer description (PPD) of a product's CUPS queue: its *NickName and *ModelName are the
// product's printer name, so the queue's make-and-model finds the product again. Raw documents
// (the maintenance jobs) pass unchanged, drawn jobs reach the printer as PDF. The one place that
// knows the PPD form, which CUPS 3 no longer reads.
#include <optional>
#include <string>

#include "platform/ports/Export.h"

class Product;

// The whole file, or nothing when the product's names cannot be written into one (they must be
// printable ASCII without quotes); `why` then says which.
QMX4_EXPORT std::optional<std::string> productPpd(Product& product, std::string& why);
