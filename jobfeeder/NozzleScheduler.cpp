#include "jobfeeder/NozzleScheduler.h"

#include "product/Product.h"

NozzleScheduler::NozzleScheduler(Product* product, Language* texts, std::u16string printerName)
    : Scheduler(texts) {
    prepareTask(std::move(printerName), product);
}

void NozzleScheduler::prepareTask(std::u16string printerName, Product* product) {
    composeTask(printerName, u"NozzleCheck", {product->getNozzleCheckPRN()});
}
