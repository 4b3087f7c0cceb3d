/*
 * Builds a preset's folder and schema paths from the folder helpers; only the user's folder is
 * ever created here.
 */
#include "paths/Folders.h"
#include "preset/Preset.h"

Preset::Preset(const std::u16string& id) : productID(id) {}

std::u16string Preset::getGlobalFolderPath(const std::u16string& id) { return folders::sharedPresets(id); }

std::u16string Preset::getUserFolderPath(const std::u16string& id, bool create) {
    // An id that is no plain name gives no folder, so it cannot lead the path out of Presets/.
    if (!folders::isPlainName(id)) return {};
    std::u16string root = folders::user();
    if (root.empty()) return root;
    std::u16string relative = folders::suite() + u"Presets/" + id + u"/";
    return create ? folders::makeLevels(root, relative) : root + relative;
}

std::u16string Preset::getUserFolderPath(bool create) const { return getUserFolderPath(productID, create); }

std::u16string Preset::getSchemaPath() { return folders::driver() + u"ovpreset.xsd"; }
