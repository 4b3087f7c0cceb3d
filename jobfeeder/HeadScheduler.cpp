#include "jobfeeder/HeadScheduler.h"

#include "product/Product.h"

// Builds one printer's head-cleaning task: the constructor hands the name and product to
// prepareTask, which gathers the product's head-cleaning paths in index order.
HeadScheduler::HeadScheduler(Product* product, Language* language, std::u16string printerName) : Scheduler(language) {
    prepareTask(std::move(printerName), product);
}

void HeadScheduler::prepareTask(std::u16string printerName, Product* product) {
    std::vector<std::u16string> files;
    for (int i = 0; i < product->getHeadCleanCount(); ++i) files.push_back(product->getHeadCleanPath(i));
    composeTask(printerName, u"HeadClean", std::move(files));
}
