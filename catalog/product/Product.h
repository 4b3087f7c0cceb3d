#pragma once
#include <cstdint>
#include <string>

#include "xml/XmlDOMDocument.h"

// One product: a printer model with an ink set, described by a definition file (root ov_prod) and
// a subfolder of colour profiles, driver settings, print files and images. Every accessor answers
// its default when no document is loaded; numeric texts go through the shared conversions, whose
// exceptions reach the caller.
class QMX4_EXPORT Product : public XmlDOMDocument {
public:
    enum oem_brand { oem_ricoh = 0, oem_epson = 1, oem_mutoh = 2, oem_unknown = 3 };

    Product();

    // With `skipValidation` true: parses the file without any check (for trusted files only).
    bool loadDocument(const std::u16string& path, bool skipValidation);
    std::u16string getDocPath() const { return docPath; }

    // Identity, names, addresses.
    std::u16string getID();
    std::u16string getProductName();
    std::u16string getPrinterName();
    oem_brand getOEMBrand();
    std::u16string getOEMURL();
    std::u16string getMainURL();
    std::u16string getEduURL();
    std::u16string getSupportURL();
    std::u16string getInkVendingURL();
    std::u16string getStatusMonType();
    std::u16string getStatusMonRicohDLL();
    std::uint32_t getDMSize();
    int getMaxRollWidth();
    std::u16string getStepRepeatType();
    std::u16string getTrackerBirdID();
    std::u16string getTrackerBirdURL();

    // Switches.
    bool showBuyInkButton();
    bool showEducationButton();
    bool showRemoteAccessButton();
    bool showTechSupportButton();
    bool supportsRegistrationMarks();
    bool useCutter();

    // Resolutions and version.
    int getAPResX();
    int getAPResY();
    int getHQResX();
    int getHQResY();
    int getHSResX();
    int getHSResY();
    std::uint32_t getVersionBuild();

    // Paper trays.
    int getTrayCount();
    std::u16string getTrayName(int i);
    int getTrayValue(int i);

    // Maintenance print files (in the PRNs folder) and images (in the graphics folder).
    int getHeadCleanCount();
    std::u16string getHeadCleanName(int i);
    std::u16string getHeadCleanPath(int i);
    int getFullPagePRNCount();
    std::u16string getFullPagePRNName(int i);
    std::u16string getFullPagePRNPath(int i);
    int getPrimaryPRNCount();
    std::u16string getPrimaryPRNName(int i);
    std::u16string getPrimaryPRNPath(int i);
    std::u16string getNozzleCheckPRN();
    std::u16string getNozzleCheckGraphic();
    std::u16string getBrandGraphic();
    std::u16string getPaletteGraphic();

    // Capabilities offered by any of the colour configurations.
    bool supportsPhotoMode();
    bool supportsGraphicMode();
    bool supportsGreyscaleMode();
    bool supportsClassicMode();
    bool supportsHighQuality();
    bool supportsHighSpeed();
    bool supportsAdvPhoto();

    // The product's own text for a language key (first ov_lang element), empty when it has none.
    std::u16string getLangString(const char16_t* key);

    // Locations.
    static std::u16string getFolderPath();
    static std::u16string getExpectedPath(const std::u16string& productID);
    static std::u16string getSchemaPath();

protected:
    // The folder part of `filePath` (up to its last "/" or "\"), then "/", `name` and "/".
    static std::u16string getSubfolderPath(const std::u16string& filePath, const std::u16string& name);

    std::u16string docPath;
    std::u16string subFolder;

private:
    std::u16string belowRoot(const char16_t* element);
    bool switchOn(const char16_t* element, bool whenMissing);
    bool anyConfiguration(const char16_t* child, const char16_t* value);
    std::u16string fileIn(const char16_t* folder, const std::u16string& fileName) const;
};
