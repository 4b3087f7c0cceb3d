/*
 * Builds the settings file path under the shared folder; empty when that folder is unknown.
 */
#include "paths/Folders.h"
#include "settings/GlobalSettings.h"

std::u16string GlobalSettings::getFilePath() {
    std::u16string root = folders::shared();
    if (root.empty()) return root;
    return folders::makeLevels(root, folders::suite()) + u"ovsettings.xml";
}
