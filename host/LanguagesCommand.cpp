// qmx4 languages: the language tables installed in the driver folder, as the suite finds them.
#include <vector>

#include "Command.h"
#include "language/Language.h"
#include "paths/Folders.h"
#include "platform/ports/Console.h"
#include "settings/GlobalSettings.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (!args.empty()) return usageError("languages");
    Language language;
    if (language.getCount() == 0) {
        qmx::printErr(u"qmx4: no valid language tables in %ws (see the lines above)\n", folders::driver());
        return 1;
    }
    std::vector<Language::langdesc> descs(static_cast<std::size_t>(language.getCount()));
    language.getLangDescs(descs.data());
    const std::u16string current = GlobalSettings().getLanguage();

    qmx::printOut(u"\nLanguage tables in %ws\n", folders::driver());
    for (const Language::langdesc& d : descs)
        qmx::printOut(u"  %ws  %-16ws%ws\n", d.langId, d.langName, current == d.langId ? u"(current)" : u"");
    return 0;
}

RegisterCommand reg({"languages", "", "list the installed languages", run, true});

}  // namespace
