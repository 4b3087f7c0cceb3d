// qmx4 presets PRODUCT_ID: the presets offered for a product, as the preset list gives them.
#include "Command.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "preset/PresetList.h"

namespace {

int run(const std::vector<std::string>& args) {
    // Exactly one argument, the product id, is accepted; any other count ends in the usage error.
    if (args.size() != 1) return usageError("presets");
    std::u16string product = qmx::fromUtf8(args[0]);
    PresetList list(product);
    qmx::printOut(u"\nPresets of %ws: %i\n", product, list.getCount());
    // An empty list returns 1 after a hint and before the table header, so a product without
    // presets shows only the count line.
    if (list.getCount() == 0) {
        qmx::printOut("  (none: is the product installed? see qmx4 machine init)\n");
        return 1;
    }
    qmx::printOut("  %3s  %-10s  %-8s  %-31s  %s\n", "#", "id", "editable", "name", "file");
    // Rows are numbered by list index from 0, next to each preset's own id.
    for (int i = 0; i < list.getCount(); ++i)
        qmx::printOut(u"  %3i  %-10lu  %-8ws  %-31ws  %ws\n", i, list.getID(i), list.isEditable(i) ? u"yes" : u"no",
                      list.getName(i), list.getFilePath(i));
    return 0;
}

RegisterCommand reg({"presets", "PRODUCT_ID", "list the presets of a product (default, shared, your own)", run, true});

}  // namespace
