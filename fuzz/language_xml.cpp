// A language table (ID.ovlang.xml) in a folder of tables, as the user interfaces open them: every
// table checked against ovlang.xsd, the list of languages, then the table loaded and a text read.
#include <filesystem>
#include <vector>

#include "FuzzMachine.h"
#include "language/Language.h"
#include "platform/ports/Text.h"

using qmx::fuzz::FuzzMachine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzMachine& machine = FuzzMachine::get();
    static const std::filesystem::path folder = [&] {
        std::filesystem::path f = machine.root() / "Languages";
        std::filesystem::create_directories(f);
        std::filesystem::copy_file(machine.driverFolder() / "ovlang.xsd", f / "ovlang.xsd");
        return f;
    }();
    machine.write(folder / "zz.ovlang.xml", qmx::fuzz::bytesOf(data, size));
    Language language(qmx::fromUtf8(folder.string()) + u"/", nullptr);
    if (int count = language.getCount(); count > 0) {
        std::vector<Language::langdesc> descs(static_cast<std::size_t>(count));
        language.getLangDescs(descs.data());
        if (language.setLanguage(u"zz")) language.getString(u"IDS_OK");
    }
    return 0;
}
