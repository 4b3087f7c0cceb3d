/*
 * Builds the product's preset table once, from the constructor: first the shared default file,
 * then each match in the shared folder, then each match in the user's folder. Every file is loaded
 * and checked by Preset::loadFromFile before its name, id and path are copied into fixed-size
 * entries. entries always holds maxEntries slots and entryCount marks the used prefix. Every
 * accessor goes through entryAt, so an index outside that prefix reads as empty.
 */
#include "preset/PresetList.h"

#include <cerrno>
#include <stdexcept>

#include "platform/ports/Numbers.h"
#include "paths/Folders.h"
#include "platform/ports/Diagnostics.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"

namespace {
constexpr std::uint32_t reservedHighID = 4294967295u;
}

PresetList::PresetList(const std::u16string& id) : productID(id) { loadNames(); }

const PresetList::presetEntry* PresetList::entryAt(int index) const {
    return index >= 0 && index < entryCount ? &entries[static_cast<std::size_t>(index)] : nullptr;
}

std::u16string PresetList::getName(int index) const {
    const presetEntry* e = entryAt(index);
    return e ? std::u16string(e->presetName) : std::u16string();
}

std::uint32_t PresetList::getID(int index) const {
    const presetEntry* e = entryAt(index);
    return e ? e->presetId : 0;
}

std::u16string PresetList::getFilePath(int index) const {
    const presetEntry* e = entryAt(index);
    return e ? std::u16string(e->presetPath) : std::u16string();
}

bool PresetList::isEditable(int index) const {
    const presetEntry* e = entryAt(index);
    return e && e->editable;
}

void PresetList::addIfValid(const std::u16string& path, bool editable, bool skipReservedIds) {
    // Checked before loading, so a full table or an overlong path costs no parse.
    if (entryCount >= maxEntries || path.size() > 259) return;
    Preset preset(productID);
    if (!preset.loadFromFile(path)) return;
    std::uint32_t id = 0;
    try {
        id = preset.getID();
    } catch (const std::exception&) {
        return;  // only under a schema that lets a non-number through: the file is not listed
    }
    if (skipReservedIds && (id == 0 || id == reservedHighID)) return;
    presetEntry& e = entries[static_cast<std::size_t>(entryCount++)];
    qmx::copyToBuffer(e.presetName, 32, qmx::wformat(u"%ws", preset.getName()));
    e.presetId = id;
    qmx::copyToBuffer(e.presetPath, 260, qmx::wformat(u"%ws", path));
    e.editable = editable;
}

bool PresetList::scanFolder(const std::u16string& folder, bool editable) {
    // No folder (no known folder, or an id that is no plain name) is a search that cannot start,
    // never a search of the current folder.
    if (folder.empty()) {
        qmx::diagOut("FindFirstFileEx failed (%d)\n", ENOENT);
        return false;
    }
    auto found = folders::search(folder + u"*" + u".ovpreset.xml");
    if (!found) return false;
    for (const std::u16string& name : *found) {
        qmx::diagOut(u"Found file: %ws\r\n", name);
        addIfValid(folder + name, editable, true);
    }
    return true;
}

int PresetList::loadNames() {
    std::u16string shared = Preset::getGlobalFolderPath(productID);
    entryCount = 0;
    // Resets every slot, so a rescan leaves no old entries behind.
    entries.assign(maxEntries, presetEntry{});

    // The default file also matches the shared folder's search. There skipReservedIds drops it
    // when its id is 0, so it is then listed once, first.
    if (!shared.empty()) addIfValid(shared + u"default" + u".ovpreset.xml", false, false);
    // A shared search that cannot start ends the scan before the user's folder is searched.
    if (!scanFolder(shared, false)) return -1;
    if (!scanFolder(Preset::getUserFolderPath(productID, false), true)) return -1;
    return entryCount;
}
