/*
 * Loads and changes preset files named on the command line. loadPresetFile checks the argument,
 * makes it absolute and loads it. changeUserPreset builds on it and on isUserPreset to change a
 * user's own preset under the file's lock, reading the file again once the lock is held.
 */
#include "PresetFile.h"

#include <charconv>
#include <filesystem>

#include "Preconditions.h"

#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"

namespace fs = std::filesystem;

std::unique_ptr<Preset> loadPresetFile(const std::string& argument) {
    if (!fileThere(argument)) return nullptr;
    std::optional<std::u16string> absolute = absolutePath(argument);
    if (!absolute) return nullptr;
    const std::u16string& path = *absolute;
    std::unique_ptr<Preset> preset = Preset::loadAnyFromFile(path);
    if (!preset) {
        qmx::printErr(u"qmx4: %ws is not a valid preset file\n", path);
        return nullptr;
    }
    return preset;
}

std::unique_ptr<Product> loadProductOf(Preset& preset) {
    auto product = std::make_unique<Product>();
    if (!product->loadDocFromExpectedLocation(preset.getProductID(), false)) {
        qmx::printErr(u"qmx4: the preset's product %ws is not installed, or not valid (see qmx4 products)\n",
                      preset.getProductID());
        return nullptr;
    }
    return product;
}

bool isUserPreset(const Preset& preset, const std::string& argument) {
    std::string folder = qmx::toUtf8(preset.getUserFolderPath(false));
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    std::error_code ec1, ec2;
    fs::path file = fs::absolute(argument, ec1);
    // weakly_canonical resolves links and dot segments in the part that exists, so a file reached
    // by another route into the same folder still matches.
    if (!ec1) file = fs::weakly_canonical(file, ec1);
    fs::path canonicalFolder = fs::weakly_canonical(folder, ec2);
    // Only the direct parent folder is compared, so a file in a subfolder of the user folder does
    // not count as the user's own.
    return !ec1 && !ec2 && !folder.empty() && file.parent_path() == canonicalFolder;
}

std::u16string colorText(std::uint32_t color) {
    // Red sits in the low byte. For example, 0x00FF8000 gives r 0, g 128 and b 255, which is shown
    // as "  0 128 255  #0080FF".
    std::uint32_t r = color & 0xFF, g = color >> 8 & 0xFF, b = color >> 16 & 0xFF;
    return qmx::wformat(u"%3u %3u %3u  #%02X%02X%02X", r, g, b, r, g, b);
}

int changeUserPreset(const std::string& file, const std::function<int(Preset&, std::u16string& report)>& change) {
    std::unique_ptr<Preset> loaded = loadPresetFile(file);
    if (!loaded) return 1;
    // This first load serves only the ownership check and its message; the copy that is changed is
    // the one read at the second load, after locking.
    if (!isUserPreset(*loaded, file)) {
        qmx::printErr(u"qmx4: only your own presets can be changed: those in %ws (copy this one with qmx4 preset-copy)\n",
                      loaded->getUserFolderPath(false));
        return 1;
    }
    // The preset is read again under the lock.
    const std::optional<std::u16string> absolute = absolutePath(file);
    if (!absolute) return 1;
    const std::u16string& path = *absolute;
    std::unique_ptr<qmx::FileLock> lock = qmx::FilesPort::current().lockFile(path);
    if (!lock) {
        qmx::printErr("qmx4: %s cannot be locked for the change; nothing was changed\n", file);
        return 1;
    }
    loaded = loadPresetFile(file);
    if (!loaded) return 1;
    std::u16string done;
    // A nonzero answer from change is returned before anything is saved, so the file stays as it
    // was.
    if (int refused = change(*loaded, done)) return refused;
    // Success is reported once the change is in the file.
    if (!loaded->save(path)) {
        qmx::printErr("qmx4: cannot write %s; nothing was changed\n", file);
        return 1;
    }
    qmx::printOut(u"%ws", done);
    return 0;
}
