// Compressed presets: the blob the printer driver keeps in its settings. The cabinet is made and
// read in memory through the cabinets port, so no temporary file is written, raced for or left
// behind, and no program is started.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ports/Text.h"
#include "platform/ports/Cabinets.h"
#include "preset/Preset.h"

namespace {

// The cabinet's one file has a fixed name and date, so the same preset always gives the same blob.
constexpr std::string_view cabinetFileName = "preset.ovpreset.xml";
constexpr std::int64_t cabinetFileTime = 946684800;  // 2000-01-01 00:00:00 UTC

// A blob comes from settings any program of the user can change: no preset file comes near this
// size, and a cabinet whose file claims more is refused before anything is expanded. compress keeps
// to it too, so that it never hands out a blob that could not be read back.
constexpr std::size_t maxPresetFileSize = 1024 * 1024;

}  // namespace

bool Preset::compress(unsigned char* blob) {
    if (!document || !blob) return false;
    std::optional<std::string> file = fileBytes(document.get());
    if (!file || file->size() > maxPresetFileSize) return false;
    std::optional<std::string> cabinet =
        qmx::CabinetsPort::current().makeSingleFile(cabinetFileName, *file, cabinetFileTime);
    if (!cabinet || cabinet->size() > blobSize) return false;
    std::fill_n(blob, blobSize, 0);
    std::copy(cabinet->begin(), cabinet->end(), reinterpret_cast<char*>(blob));
    return true;
}

bool Preset::uncompress(const unsigned char* blob) {
    if (!blob) return false;
    std::string_view bytes(reinterpret_cast<const char*>(blob), blobSize);
    std::optional<qmx::CabinetFile> file =
        qmx::CabinetsPort::current().readSingleFile(bytes, {blobSize, maxPresetFileSize});
    if (!file) return false;
    return loadFromBytes(std::move(file->bytes), qmx::fromUtf8(file->name));
}
