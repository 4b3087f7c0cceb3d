#include "paths/Folders.h"
#include "settings/GlobalSettings.h"

std::u16string GlobalSettings::getFilePath() {
    std::u16string path = folders::shared();
    if (path.empty()) return path;
    path += u"Orvane";
    folders::make(path);
    path += u"/QMX4";
    folders::make(path);
    return path + u"/ovsettings.xml";
}
