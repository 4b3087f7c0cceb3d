// qmx4 preset-unpack PRODUCT_ID BLOB [OUT]: checks a 40000-byte preset blob and prints the preset it
// holds, or writes it to OUT. The blob is read like any other outside input: a blob that is refused
// writes nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "OutputFile.h"
#include "Preconditions.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"
#include "xml/XmlFileSource.h"

namespace fs = std::filesystem;

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 2 && args.size() != 3) return usageError("preset-unpack");
    if (!filesNamed({args[1], args.size() == 3 ? args[2] : args[1]})) return 2;
    if (!fileThere(args[1])) return 1;
    std::u16string product = qmx::fromUtf8(args[0]);
    std::optional<std::u16string> absolute = absolutePath(args[1]);
    if (!absolute) return 2;
    const std::u16string& blobPath = *absolute;
    std::error_code ec;
    // The size first, so that a large file named by mistake is never read whole.
    std::optional<std::string> blob;
    if (fs::is_regular_file(qmx::toUtf8(blobPath), ec) && fs::file_size(qmx::toUtf8(blobPath), ec) == Preset::blobSize)
        blob = readFileBytes(blobPath);
    if (!blob || blob->size() != Preset::blobSize) {
        qmx::printErr(u"qmx4: %ws is not a preset blob of %u bytes\n", blobPath, Preset::blobSize);
        return 1;
    }
    Preset preset(product);
    if (!preset.uncompress(reinterpret_cast<const unsigned char*>(blob->data()))) {
        qmx::printErr(u"qmx4: %ws holds no valid preset of %ws\n", blobPath, product);
        return 1;
    }
    std::optional<std::string> text = XmlDOMDocument::fileBytes(preset.document.get());
    if (!text) return 1;
    if (args.size() == 2) {
        qmx::ConsolePort::current().write(qmx::Stream::out, *text);
        return 0;
    }
    std::optional<std::u16string> out = absolutePath(args[2]);
    if (!out) return 2;
    if (!writeOutputFile(*out, *text)) return 1;
    qmx::printOut(u"Unpacked \"%ws\" (id %lu) into %ws\n", preset.getName(), preset.getID(), *out);
    return 0;
}

RegisterCommand reg({"preset-unpack", "PRODUCT_ID BLOB [OUT]",
                     "check a preset blob and print the preset it holds, or write it to OUT", run, true});

}  // namespace
