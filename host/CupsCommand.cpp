// qmx4 cups ...: CUPS queues made for a product. The queue's PPD comes from the product, so the
// suite knows the queue's product by its make-and-model; its driver settings carry the product's
// default preset from the start.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Command.h"
#include "PrinterProduct.h"
#include "ProductFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/QueueAdmin.h"
#include "platform/ports/Text.h"
#include "product/ProductPpd.h"

namespace {

// Printed in full for any unrecognised verb or wrong argument count, in place of usageError's
// single line.
const char* const usage =
    "usage: qmx4 cups add-queue NAME DEVICE_URI PRODUCT   a CUPS queue for an installed product (QMX4_SPOOLER=cups)\n"
    "       qmx4 cups remove-queue NAME                    (QMX4_SPOOLER=cups)\n"
    "       qmx4 cups ppd PRODUCT FILE                     the product's printer description alone\n";

// The product's PPD, or nothing after saying why.
std::optional<std::string> ppdOf(Product& product) {
    // why goes into the error line when no PPD comes back.
    std::string why;
    std::optional<std::string> ppd = productPpd(product, why);
    if (!ppd) qmx::printErr(u"qmx4: product %ws cannot be described in a PPD: %s\n", product.getID(), why);
    return ppd;
}

// Null unless a queue-admin adapter is installed, which the message ties to QMX4_SPOOLER=cups;
// callers stop with exit 1.
qmx::QueueAdmin* queueAdmin() {
    qmx::QueueAdmin* admin = qmx::QueueAdminPort::installed();
    if (!admin)
        qmx::printErr("qmx4: CUPS queues are this machine's printers only with QMX4_SPOOLER=cups; set it to make or remove one\n");
    return admin;
}

int writePpd(const std::string& productArgument, const std::string& file) {
    std::unique_ptr<Product> product = loadProductArgument(productArgument);
    if (!product) return 1;
    std::optional<std::string> ppd = ppdOf(*product);
    if (!ppd) return 1;
    // The file name is resolved against the current folder before the write.
    if (!qmx::FilesPort::current().writeFileAtomic(qmx::fromUtf8(std::filesystem::absolute(file).string()), *ppd)) {
        qmx::printErr("qmx4: cannot write %s\n", file);
        return 1;
    }
    qmx::printOut(u"Printer description of %ws: %s\n", product->getID(), file);
    return 0;
}

int addQueue(const std::string& name, const std::string& deviceUri, const std::string& productArgument) {
    // The admin check comes first, so a machine without CUPS queues fails before the product is
    // loaded.
    qmx::QueueAdmin* admin = queueAdmin();
    if (!admin) return 1;
    std::unique_ptr<Product> product = loadProductArgument(productArgument);
    if (!product) return 1;
    std::optional<std::string> ppd = ppdOf(*product);
    if (!ppd) return 1;
    // The PPD text is handed over with the queue; a refusal's message is passed on in the error
    // line.
    qmx::QueueChange change = admin->addQueue(name, deviceUri, *ppd);
    if (!change.done) {
        qmx::printErr("qmx4: CUPS did not make the queue \"%s\": %s\n", name, change.message);
        return 1;
    }
    qmx::printOut(u"Added CUPS queue \"%s\" for %ws (%ws), sending to %s; enabled and accepting jobs\n", name,
                  product->getID(), product->getPrinterName(), deviceUri);
    // Without its preset the queue's first chart would fail to load one.
    return packDefaultPreset(qmx::fromUtf8(name), *product) ? 0 : 1;
}

int removeQueue(const std::string& name) {
    qmx::QueueAdmin* admin = queueAdmin();
    if (!admin) return 1;
    qmx::QueueChange change = admin->removeQueue(name);
    if (!change.done) {
        qmx::printErr("qmx4: CUPS did not remove the queue \"%s\": %s\n", name, change.message);
        return 1;
    }
    qmx::printOut("Removed CUPS queue \"%s\" with its jobs and driver settings\n", name);
    return 0;
}

int run(const std::vector<std::string>& args) {
    // An empty argument list gives an empty verb, which matches nothing and falls to the usage
    // text.
    const std::string verb = args.empty() ? "" : args[0];
    if (verb == "add-queue" && args.size() == 4) return addQueue(args[1], args[2], args[3]);
    if (verb == "remove-queue" && args.size() == 2) return removeQueue(args[1]);
    // Each verb matches only with its exact argument count; e.g. "ppd X" alone prints the usage
    // and exits 2.
    if (verb == "ppd" && args.size() == 3) return writePpd(args[1], args[2]);
    qmx::printErr("%s", usage);
    return 2;
}

// The usage string here feeds help and usageError, while run prints its own fuller usage.
RegisterCommand reg({"cups", "add-queue NAME DEVICE_URI PRODUCT | remove-queue NAME | ppd PRODUCT FILE",
                     "CUPS queues made for a product, from a printer description (PPD) the product gives", run, true});

}  // namespace
