#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "xml/XmlDOMDocument.h"

class Preset;

// One product: a printer model with an ink set, described by a definition file (root ov_prod) and
// a subfolder of colour profiles, driver settings, print files and images. Every accessor answers
// its default when no document is loaded; numeric texts go through the shared conversions, whose
// exceptions reach the caller.
class QMX4_EXPORT Product : public XmlDOMDocument {
public:
    enum oem_brand { oem_ricoh = 0, oem_epson = 1, oem_mutoh = 2, oem_unknown = 3 };

    // Which stage of Product::validate failed; product_valid (9) when none did. No stage gives 8.
    enum product_validation_error {
        schema_invalid = 0,
        icc_invalid = 1,
        devmode_invalid = 2,
        nozzle_check_prn_invalid = 3,
        nozzle_check_graphic_invalid = 4,
        brand_graphic_invalid = 5,
        palette_graphic_invalid = 6,
        preset_invalid = 7,
        product_valid = 9
    };

    // The colour configuration a preset selects (getConfig). Handed by value to the colour tools and
    // the driver, so the members keep this order and these widths; contrast comes before brightness.
    struct configPaths {
        char16_t iccPath[260];
        char16_t dmPath[260];
        char16_t sspPath[260];
        std::int32_t intent;  // LCS_GM_* value of the rendering intent
        std::int32_t engine;  // 0 "OS", 1 "IccProfLib", 2 "bypass"
        float redAdj;
        float greenAdj;
        float blueAdj;
        float contrastAdj;
        float brightnessAdj;
        float saturationAdj;

        // Sets the six offsets to 0; the other members are left as they are.
        configPaths();
    };

    // The colour modes offered for a preset's speed, substrate and paper type (getSupportedColorModes).
    struct supportedColorModes {
        bool photo = false;
        bool graphic = false;
        bool grey = false;
        bool classic = false;
    };

    // How much of the integrity check a load or a printer's match asks for: the definition against
    // the schema only (its files are not looked at), or the whole of validate.
    enum class Check { schema, full };

    Product();
    // An empty product, then the validated load of `path`; nothing is reported (getID is then empty).
    explicit Product(const std::u16string& path);

    // With `skipValidation` true: parses the file without any check (for trusted files only). With it
    // false: the validated load against the installed product schema.
    bool loadDocument(const std::u16string& path, bool skipValidation);
    // The validated load: the document is replaced only when validate answers product_valid.
    bool loadDocument(const std::u16string& path, const std::u16string& schemaPath);
    // A load that says which stage failed: the definition is parsed once, by the check, and the
    // document checked replaces the current one when it passes (product_valid). With Check::schema
    // only schema_invalid or product_valid is answered.
    product_validation_error load(const std::u16string& path, Check check);
    // loadDocument of the definition expected for the id (getExpectedPath).
    bool loadDocFromExpectedLocation(const std::u16string& productID, bool skipValidation);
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

    // Colour configurations for a preset (its speed, substrate, paper type and colour mode). Only for a
    // loaded product. getConfig throws the number conversions' exceptions for a bad offset text.
    configPaths getConfig(Preset* preset);
    supportedColorModes getSupportedColorModes(Preset* preset);
    std::vector<std::u16string> getSupportedPaperTypes(Preset* preset);
    std::vector<std::u16string> getSupportedSubstrates(Preset* preset);

    // Integrity: the definition against the schema, the MD5 digest of every file it names with one,
    // then the product's default preset. Stops at the first failure, after a message box saying why.
    static product_validation_error validate(const std::u16string& path, const std::u16string& schemaPath);
    static product_validation_error validate(const std::u16string& path);
    // The same, handing out the definition it checked when it answers product_valid (else null).
    static product_validation_error validate(const std::u16string& path, const std::u16string& schemaPath,
                                             DocumentHandle& checked);

    // Whether at least one printer of the spooler uses the driver of that name (exactly).
    static bool OEMPrinterExists(const std::u16string& driverName);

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
    // Replaces the document with the parsed file and sets the subfolder (the plain load after docPath).
    bool parseDefinition(const std::u16string& path);
    // Keeps a checked definition of `path` as the document, with its subfolder.
    void keepDefinition(const std::u16string& path, DocumentHandle checked);
    std::u16string belowRoot(const char16_t* element);
    bool switchOn(const char16_t* element, bool whenMissing);
    bool anyConfiguration(const char16_t* child, const char16_t* value);
    std::u16string fileIn(const char16_t* folder, const std::u16string& fileName) const;
};
