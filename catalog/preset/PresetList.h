#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ports/Export.h"

// The presets offered for one product: its default preset, then the valid presets of the shared
// folder, then those of the user's folder (the only editable ones), each folder in the order of
// the file search. Built once by the constructor; later changes on disk need a new list.
//
// Ids 0 and 4294967295 are reserved: the default preset carries 0 and the folder scans skip both.
// A name longer than 31 characters is listed cut to its first 31; a file whose path is longer
// than 259 characters is not listed, since a cut path would name another file. Copies duplicate
// the table.
class QMX4_EXPORT PresetList {
public:
    struct presetEntry {
        char16_t presetName[32];
        std::uint32_t presetId;
        char16_t presetPath[260];
        bool editable;
    };
    static constexpr int maxEntries = 2000;

    explicit PresetList(const std::u16string& productID);

    int getCount() const { return entryCount; }
    // Outside 0 to getCount() - 1: empty name and path, id 0, not editable.
    std::u16string getName(int index) const;
    std::uint32_t getID(int index) const;
    std::u16string getFilePath(int index) const;
    bool isEditable(int index) const;

protected:
    // Scans both folders afresh; the number of entries, or -1 when a folder search did not start
    // (the entries found until then stay listed).
    int loadNames();

    std::u16string productID;
    int entryCount = 0;
    std::vector<presetEntry> entries;

private:
    const presetEntry* entryAt(int index) const;
    // Adds the file when it is a valid preset of the product and, with `skipReservedIds`, its id is
    // neither 0 nor 4294967295.
    void addIfValid(const std::u16string& path, bool editable, bool skipReservedIds);
    // Searches folder/*.ovpreset.xml and adds every match; false when the search did not start.
    bool scanFolder(const std::u16string& folder, bool editable);
};
