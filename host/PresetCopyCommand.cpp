// qmx4 preset-copy FILE NAME [--replace]: saves a preset under a new name and a new id into the
// user's own preset folder, where it can be changed. One of the user's presets of that name is
// replaced only when asked to.
#include <optional>

#include "Preconditions.h"
#include "Command.h"
#include "PresetFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Text.h"
#include "preset/PresetList.h"

namespace {

// The user's own preset of that name: its place in the list.
std::optional<int> userPresetNamed(const PresetList& list, const std::u16string& name) {
    for (int i = 0; i < list.getCount(); ++i)
        if (list.isEditable(i) && list.getName(i) == name) return i;
    return std::nullopt;
}

// The file the copy went to: the user's preset with the new id (save picks the file name).
std::u16string savedFile(Preset& p) {
    PresetList list(p.getProductID());
    for (int i = list.getCount() - 1; i >= 0; --i)
        if (list.isEditable(i) && list.getID(i) == p.getID()) return list.getFilePath(i);
    return p.getUserFolderPath(false);
}

// Writes the copy over the user's preset at `path` (which keeps its id), under the file's lock.
bool replace(Preset& p, const std::u16string& path, std::uint32_t id) {
    std::unique_ptr<qmx::FileLock> lock = qmx::FilesPort::current().lockFile(path);
    if (!lock) return false;
    p.setID(id);
    return p.save(path);
}

int run(const std::vector<std::string>& args) {
    const bool replacing = args.size() == 3 && args[2] == "--replace";
    if (args.size() != 2 && !replacing) return usageError("preset-copy");
    if (!filesNamed({args[0]})) return 2;
    if (args[1].empty()) {
        qmx::printErr("qmx4: a preset needs a name\n");
        return 1;
    }
    if (!storableName(qmx::fromUtf8(args[1]))) return 2;
    std::unique_ptr<Preset> loaded = loadPresetFile(args[0]);
    if (!loaded) return 1;
    Preset& p = *loaded;
    const std::u16string asked = qmx::fromUtf8(args[1]);
    p.setName(asked);
    // The driver keeps 31 characters of a name: the copy is known by the name it really has.
    if (p.getName() != asked)
        qmx::printOut(u"A preset's name holds at most 31 characters: \"%ws\" is cut to \"%ws\"\n", asked, p.getName());

    PresetList list(p.getProductID());
    std::optional<int> existing = userPresetNamed(list, p.getName());
    if (existing && !replacing) {
        qmx::printErr(u"qmx4: you have a preset named \"%ws\" already (%ws); give another name, or --replace to "
                      u"replace it\n",
                      p.getName(), list.getFilePath(*existing));
        return 1;
    }
    if (existing) {
        const std::u16string path = list.getFilePath(*existing);
        if (!replace(p, path, list.getID(*existing))) {
            qmx::printErr(u"qmx4: cannot write %ws; nothing was changed\n", path);
            return 1;
        }
        qmx::printOut(u"Replaced \"%ws\" (id %lu) in %ws\n", p.getName(), p.getID(), path);
        return 0;
    }
    p.setNewID();
    if (!p.save()) {
        qmx::printErr(u"qmx4: cannot save into %ws\n", p.getUserFolderPath(false));
        return 1;
    }
    qmx::printOut(u"Saved \"%ws\" (id %lu) as %ws\n", p.getName(), p.getID(), savedFile(p));
    return 0;
}

RegisterCommand reg({"preset-copy", "FILE NAME [--replace]",
                     "copy a preset into your own presets under a new name (--replace: over yours of that name)", run, true});

}  // namespace
