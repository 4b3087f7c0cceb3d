// qmx4 languages: the language tables installed in the driver folder, as the suite finds them.
#include <vector>

#include "Command.h"
#include "language/Language.h"
#include "paths/Folders.h"
#include "platform/ports/Console.h"
#include "settings/GlobalSettings.h"
#include "xml/XmlValidation.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (!args.empty()) return usageError("languages");
    Language language;
    if (language.getCount() == 0) {
        // The tables are checked together: the first broken one is named with its first error.
        const std::u16string error = lastValidationError();
        if (error.empty()) qmx::printErr(u"qmx4: there are no language tables in %ws\n", folders::driver());
        else qmx::printErr(u"qmx4: no language is offered while a table is not valid:\n  %ws\n", error);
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
