#include "paths/Folders.h"
#include "preset/Preset.h"

Preset::Preset(const std::u16string& id) : productID(id) {}

// An id that is no plain name (one read from a preset file holding "../x", say) has no folder.
std::u16string Preset::getGlobalFolderPath(const std::u16string& id) {
    if (!folders::isPlainName(id)) return {};
    std::u16string root = folders::shared();
    return root.empty() ? root : root + u"Orvane/QMX4/Presets/" + id + u"/";
}

std::u16string Preset::getUserFolderPath(const std::u16string& id, bool create) {
    if (!folders::isPlainName(id)) return {};
    std::u16string path = folders::user();
    if (path.empty()) return path;
    for (const std::u16string& level : {std::u16string(u"Orvane/"), std::u16string(u"QMX4/"),
                                        std::u16string(u"Presets/"), id + u"/"}) {
        path += level;
        if (create) folders::make(path);
    }
    return path;
}

std::u16string Preset::getUserFolderPath(bool create) const { return getUserFolderPath(productID, create); }

std::u16string Preset::getSchemaPath() { return folders::driver() + u"ovpreset.xsd"; }
