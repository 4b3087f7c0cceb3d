#pragma once
#include <string>

#include "xml/XmlDOMDocument.h"

// The per-machine settings document shared by every program and user of the machine.
class GlobalSettings : public XmlDOMDocument {
protected:
    // Shared folder/Orvane/QMX4/ovsettings.xml; creates the two folders above the file.
    static std::u16string getFilePath();
};
