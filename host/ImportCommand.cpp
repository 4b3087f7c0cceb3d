// qmx4 import PRESET_FILE FILE [--output suggested|same] [--replace]: adds the colours of a palette
// file (Adobe Swatch Exchange, GIMP palette, Corel palette XML) to one of the user's own presets as
// swatches, each with the output colour the colour-match wizard suggests (or its own colour).
#include <filesystem>
#include <type_traits>
#include <unordered_map>

#include "Command.h"
#include "HueMatchApp.h"
#include "PaletteReader.h"
#include "Preconditions.h"
#include "PresetFile.h"
#include "platform/ports/Console.h"
#include "platform/ports/Files.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"

namespace {

// A palette file is read whole; none of a sane size comes near this.
constexpr std::size_t maxFileBytes = 16u << 20;
// A swatch name holds what the wizard's name field does.
constexpr std::size_t nameChars = std::extent_v<decltype(WizardParams::name)>;

// The file's bytes; none, after a line saying why, when it cannot be read or is too large.
std::optional<std::string> readPaletteFile(const std::string& file) {
    std::unique_ptr<qmx::ReadableFile> in =
        qmx::FilesPort::current().openRegularFile(qmx::fromUtf8(std::filesystem::absolute(file).string()));
    std::string bytes;
    char buffer[65536];
    long long got = 0;
    while (in && bytes.size() <= maxFileBytes && (got = in->read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    if (!in || got < 0) {
        qmx::printErr("qmx4: %s cannot be read (is it a regular file you may read?); nothing was changed\n", file);
        return std::nullopt;
    }
    if (bytes.size() > maxFileBytes) {
        qmx::printErr("qmx4: %s is larger than %u MiB, more than any palette; nothing was changed\n", file,
                      static_cast<unsigned>(maxFileBytes >> 20));
        return std::nullopt;
    }
    return bytes;
}

struct Options {
    bool same = false;     // --output same: each swatch prints its own colour
    bool replace = false;  // --replace: a swatch of the same name is replaced
};

bool parseOptions(const std::vector<std::string>& args, Options& options) {
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--replace") options.replace = true;
        else if (args[i] == "--output" && i + 1 < args.size() && (args[i + 1] == "same" || args[i + 1] == "suggested"))
            options.same = args[++i] == "same";
        else return false;
    }
    return true;
}

// Adds the colours to the preset, names cut to the swatch name's length; the report in `done`.
int addColours(Preset& preset, const PaletteContents& palette, const Options& options, std::u16string& done) {
    std::vector<std::uint32_t> inputs;
    for (const PaletteColour& colour : palette.colours) inputs.push_back(colour.input);
    std::vector<std::uint32_t> outputs = inputs;
    if (!options.same) {
        std::unique_ptr<Product> product = loadProductOf(preset);
        if (!product) return 1;
        outputs = CHueMatchApp::getSuggestedOutputs(inputs, product.get(), &preset);
    }
    // Walked once in order; appending past the end (position -1) keeps each addition from walking
    // the palette again.
    std::unordered_map<std::u16string, int> names;
    int count = preset.getSwatchCount();
    for (int index = 0; index < count; ++index) names.emplace(preset.getSwatchName(index), index);
    int added = 0, replaced = 0, skipped = 0;
    for (std::size_t i = 0; i < palette.colours.size(); ++i) {
        const PaletteColour& colour = palette.colours[i];
        const std::u16string name = qmx::cutToBuffer(colour.name, nameChars);
        std::u16string note = colour.source.empty() ? u"" : u"  (from " + colour.source + u")";
        if (name.size() < colour.name.size()) note += qmx::wformat(u"  (name cut to %u characters)", name.size());
        const auto existing = names.find(name);
        const bool replacing = existing != names.end();
        if (replacing && !options.replace) {
            done += qmx::wformat(u"Skipped \"%ws\": the preset has a swatch of that name (--replace replaces it)\n", name);
            ++skipped;
            continue;
        }
        int index = count;
        if (replacing) {
            index = existing->second;
            const bool enabled = preset.isSwatchEnabled(index);
            preset.deleteSwatch(index);
            preset.addSwatch(name.c_str(), colour.input, outputs[i], enabled, index);
            ++replaced;
        } else {
            preset.addSwatch(name.c_str(), colour.input, outputs[i], true, -1);
            names.emplace(name, count++);
            ++added;
        }
        done += qmx::wformat(u"%ws swatch %i \"%ws\": in %ws  out %ws%ws\n", replacing ? u"Replaced" : u"Added",
                             index, name, colorText(colour.input), colorText(outputs[i]), note);
    }
    for (const std::u16string& conversion : palette.conversions) done += conversion + u"\n";
    done += qmx::wformat(u"%i added, %i replaced, %i skipped, of %u colours (%ws); output colours %ws\n", added, replaced,
                         skipped, static_cast<unsigned>(palette.colours.size()), palette.format,
                         options.same ? u"the same as the inputs" : u"as the colour-match wizard suggests");
    return 0;
}

int run(const std::vector<std::string>& args) {
    Options options;
    if (args.size() < 2 || !parseOptions(args, options)) return usageError("import");
    if (args[0].empty() || args[1].empty()) {
        qmx::printErr("qmx4: a file name is empty; name the preset and the palette file\n");
        return 2;
    }
    if (!fileThere(args[1])) return 1;
    std::optional<std::string> bytes = readPaletteFile(args[1]);
    if (!bytes) return 1;
    const PaletteContents palette = PaletteReader::read(*bytes);
    if (!palette.error.empty()) {
        qmx::printErr(u"qmx4: %ws is refused: %ws; nothing was changed\n", qmx::fileNameText(args[1]), palette.error);
        return 1;
    }
    if (palette.colours.empty()) {
        qmx::printErr(u"qmx4: %ws holds no colours; nothing was changed\n", qmx::fileNameText(args[1]));
        return 1;
    }
    return changeUserPreset(args[0], [&](Preset& preset, std::u16string& done) {
        return addColours(preset, palette, options, done);
    });
}

RegisterCommand reg({"import", "PRESET_FILE FILE [--output suggested|same] [--replace]",
                     "add the colours of a palette file (.ase, .gpl, Corel palette .xml) to your own preset as swatches, "
                     "each printed as the colour-match wizard suggests unless --output same; a name the preset has "
                     "already is skipped unless --replace",
                     run, true});

}  // namespace
