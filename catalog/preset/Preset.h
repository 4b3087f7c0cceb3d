#pragma once
#include <string>

#include "xml/XmlDOMDocument.h"

// A print preset of one product with its palette of swatches.
class Preset : public XmlDOMDocument {
public:
    explicit Preset(const std::u16string& productID);

    std::u16string getProductID() const { return productID; }

    // Shared folder/Orvane/QMX4/Presets/ID/; creates nothing.
    static std::u16string getGlobalFolderPath(const std::u16string& productID);
    // Documents/Orvane/QMX4/Presets/ID/; with `create`, each of the four levels is made.
    static std::u16string getUserFolderPath(const std::u16string& productID, bool create);
    std::u16string getUserFolderPath(bool create) const;

protected:
    // Driver folder/ovpreset.xsd.
    static std::u16string getSchemaPath();

    std::u16string productID;
};
