#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <memory>
#include <string>

#include <xercesc/dom/DOMElement.hpp>

#include "xml/XmlDOMDocument.h"

// A print preset of one product (root ov_preset) with its palette of swatches. The preset reads and
// edits its parsed document in place, so a save writes back what was loaded plus the edits.
//
// Without a document (never loaded, or the last load failed) every getter answers its empty value
// (empty text, 0, false, dest_printer, -1 for a search; getRollWidth its default, getRegMarks true)
// and every setter, swatch edit and addSwatch does nothing. The same holds for a swatch index that
// names no swatch. With a document, a numeric setting whose text is absent or not a number raises
// the shared conversions' exceptions (platform/ports/Numbers.h).
class QMX4_EXPORT Preset : public XmlDOMDocument {
public:
    // Fixed underlying type: any integer converts to it, and any value other than the two file
    // destinations means the printer.
    enum destination : int { dest_printer = 0, dest_prn_file = 1, dest_bmp_file = 2 };

    explicit Preset(const std::u16string& productID);

    std::u16string getProductID() const { return productID; }

    // Identity.
    std::uint32_t getID();
    void setID(std::uint32_t id);
    // The current time in seconds since 1970 (UTC), low 32 bits; when a preset of the product
    // (shared or the user's) has that id already, or it is reserved, the next free one.
    void setNewID();
    std::u16string getName();
    // Keeps the first 31 characters.
    void setName(const std::u16string& name);

    // Paper, colour adjustments.
    std::int16_t getPaperSource();
    void setPaperSource(std::int16_t source);
    int getRedAdj();
    int getGreenAdj();
    int getBlueAdj();
    int getBrightnessAdj();
    int getContrastAdj();
    int getSaturationAdj();
    void setRedAdj(int value);
    void setGreenAdj(int value);
    void setBlueAdj(int value);
    void setBrightnessAdj(int value);
    void setContrastAdj(int value);
    void setSaturationAdj(int value);
    // True when any adjustment is not 0 (read red, blue, green, brightness, contrast, saturation).
    bool isColorAdj();

    // Speed: "High Speed", "High Quality" or "Advanced Photo".
    std::u16string getSpeed();
    bool isHighSpeed();
    bool isHighQuality();
    bool isAdvPhoto();
    void setHighSpeed();
    void setHighQuality();
    void setAdvPhoto();

    destination getDestination();
    void setDestination(destination dest);

    bool isCutterAuto();
    bool isCutterManual();
    void setCutterAuto();
    void setCutterManual();

    std::u16string getPaperType();
    void setPaperType(const std::u16string& type);
    std::u16string getSubstrate();
    void setSubstrate(const std::u16string& substrate);
    std::u16string getPageSize();
    void setPageSize(const std::u16string& size);

    // Creates "roll_width" with `defaultWidth` when the preset has none.
    int getRollWidth(int defaultWidth);
    void setRollWidth(int width);
    // Creates "RegMarks" with "true" when the preset has none.
    bool getRegMarks();
    void setRegMarks(bool on);
    bool isMirror();
    void setMirror(bool on);
    bool isRepeat();
    void setRepeat(bool on);
    bool isLandscape();
    void setLandscape(bool on);

    // Colour mode: "Photographic", "Graphic", "Greyscale" or "Classic".
    std::u16string getColorMode();
    bool isModePhoto();
    bool isModeGraphic();
    bool isModeGrey();
    bool isModeClassic();
    void setModePhoto();
    void setModeGraphic();
    void setModeGrey();
    void setModeClassic();

    // Swatches, numbered from 0 in document order. Colours are colour values: red in bits 0-7,
    // green in 8-15, blue in 16-23; a stored channel keeps only its low 8 bits.
    int getSwatchCount();
    int getEnabledSwatchCount();
    std::u16string getSwatchName(int index);
    void setSwatchName(int index, const std::u16string& name);
    bool isSwatchEnabled(int index);
    void setSwatchEnabled(int index, bool enabled);
    std::uint32_t getSwatchInput(int index);
    std::uint32_t getSwatchOutput(int index);
    // Index of the first swatch whose input colour (or name) equals the argument, else -1.
    int isSwatchInPalette(std::uint32_t inputColor);
    int isSwatchInPalette(const std::u16string& name);
    void deleteSwatch(int index);
    // Appends a swatch at the end of the palette, creating the palette when there is none.
    void addSwatch(const char16_t* name, std::uint32_t input, std::uint32_t output, bool enabled);
    // Inserts before the swatch now at `position`; a position that names no swatch appends.
    void addSwatch(const char16_t* name, std::uint32_t input, std::uint32_t output, bool enabled, int position);

    // Loading: the current document is released first, even when the new load then fails. A load
    // succeeds only for a schema-valid file whose "prod_id" is exactly productID.
    bool loadFromFile(const std::u16string& path, const std::u16string& schemaPath);
    bool loadFromFile(const std::u16string& path);
    // The text is parsed as UTF-16.
    bool loadFromMemory(const std::u16string& xml);
    // A preset of whichever product the file names in its "prod_id", loaded as loadFromFile does
    // (one read, one parse); null when the file is no valid preset or names no product.
    static std::unique_ptr<Preset> loadAnyFromFile(const std::u16string& path);

    // Writes the document to `path`; false when it cannot be written (or nothing is loaded).
    bool save(const std::u16string& path);
    // Writes a new preset into the user's preset folder of the product (made when missing) as
    // NAME.ovpreset.xml, else as ID.ovpreset.xml, and never over an existing file: when the name's
    // file exists the id's is used, and when that exists too the preset takes the next free id.
    // The name is used only when it is a plain file name (see PresetFiles.cpp).
    bool save();

    // The compressed form the printer driver keeps in its settings: exactly blobSize bytes, a
    // one-file cabinet (MSZIP) holding the preset file as save writes it, then zero bytes.
    static constexpr std::size_t blobSize = 40000;
    // Fills `blob` (blobSize bytes). False, with the buffer untouched, without a document, when the
    // preset file would be larger than 1 MiB (uncompress refuses that) or the cabinet would not fit.
    bool compress(unsigned char* blob);
    // Replaces the document with the preset held in `blob` (blobSize bytes), checked like a file
    // load. A blob refused before the load (no sound cabinet of one plain-named file of at most
    // 1 MiB within blobSize) leaves the preset as it was; a failed load leaves it without a document.
    bool uncompress(const unsigned char* blob);

    static bool validateFile(const std::u16string& path, const std::u16string& productID);
    static bool validateFromMemory(const std::u16string& xml, const std::u16string& schemaPath,
                                   const std::u16string& productID);
    static bool validateFromMemory(const std::u16string& xml, const std::u16string& productID);

    // Shared folder/Orvane/QMX4/Presets/ID/; creates nothing.
    static std::u16string getGlobalFolderPath(const std::u16string& productID);
    // Documents/Orvane/QMX4/Presets/ID/; with `create`, each of the four levels is made.
    static std::u16string getUserFolderPath(const std::u16string& productID, bool create);
    std::u16string getUserFolderPath(bool create) const;

protected:
    // Driver folder/ovpreset.xsd.
    static std::u16string getSchemaPath();
    static bool validateFile(const std::u16string& path, const std::u16string& schemaPath,
                             const std::u16string& productID);

    std::u16string productID;

private:
    // Text of the first `name` below the root; empty without a document.
    std::u16string setting(const char16_t* name);
    // The setting as a base-10 integer; 0 without a document.
    int numberSetting(const char16_t* name);
    bool settingIs(const char16_t* name, const char16_t* text);
    void writeNumber(const char16_t* name, int value);
    void writeFlag(const char16_t* name, bool on);

    // The index-th "swatch" element, null when there is none.
    xercesc::DOMElement* swatchAt(int index);
    // The first `part` inside the index-th swatch, null when there is none.
    xercesc::DOMElement* swatchPart(int index, const char16_t* part);
    std::uint32_t swatchColor(int index, const char16_t* part);
    xercesc::DOMElement* newSwatch(const char16_t* name, std::uint32_t input, std::uint32_t output, bool enabled);
    xercesc::DOMElement* newColor(const char16_t* part, std::uint32_t color);

    // The first id from `from` on that is neither reserved nor taken.
    static std::uint32_t nextFreeID(std::uint32_t from, const std::set<std::uint32_t>& taken);

    // loadFromFile for a file held in memory; `name` stands for it in the messages.
    bool loadFromBytes(std::string bytes, const std::u16string& name);
    // Keeps `doc` as the document when it belongs to productID (its first prod_id below ov_preset
    // is exactly the id), else no document; true when it was kept.
    bool keepIfOfProduct(DocumentHandle doc);
};
