// qmx4 preset-copy FILE NAME: saves a preset under a new name and a new id into the user's own
// preset folder, where it can be changed.
#include "Command.h"
#include "PresetFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Text.h"
#include "preset/PresetList.h"

namespace {

// The file the copy went to: the user's preset with the new id (save picks the file name).
std::u16string savedFile(Preset& p) {
    PresetList list(p.getProductID());
    for (int i = list.getCount() - 1; i >= 0; --i)
        if (list.isEditable(i) && list.getID(i) == p.getID()) return list.getFilePath(i);
    return p.getUserFolderPath(false);
}

int run(const std::vector<std::string>& args) {
    if (args.size() != 2) return usageError("preset-copy");
    std::unique_ptr<Preset> loaded = loadPresetFile(args[0]);
    if (!loaded) return 1;
    Preset& p = *loaded;
    p.setName(qmx::fromUtf8(args[1]));
    p.setNewID();
    if (!p.save()) {
        qmx::printErr(u"qmx4: cannot save into %ws\n", p.getUserFolderPath(false));
        return 1;
    }
    qmx::printOut(u"Saved \"%ws\" (id %lu) as %ws\n", p.getName(), p.getID(), savedFile(p));
    return 0;
}

RegisterCommand reg({"preset-copy", "FILE NAME", "copy a preset into your own presets under a new name", run});

}  // namespace
