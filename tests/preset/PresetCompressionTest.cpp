// The compressed preset blob: 40000 bytes, a one-file MSZIP cabinet followed by zero bytes, made and
// read in memory. Cross-checked with cabextract and gcab, two independent cabinet programs.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "PresetFixture.h"
#include "platform/gcab/GcabCabinets.h"

namespace fs = std::filesystem;

namespace {

using Blob = std::vector<unsigned char>;

// The total size a cabinet's header gives (bytes 8 to 11, little-endian).
std::uint32_t cabinetSize(const Blob& blob) {
    // Example: bytes 40 9C 00 00 give 0x9C40 = 40000. The top byte is widened first, because
    // shifting a promoted int by 24 could reach its sign bit.
    return blob[8] | blob[9] << 8 | blob[10] << 16 | static_cast<std::uint32_t>(blob[11]) << 24;
}

Blob blobOf(const std::string& bytes) {
    // The rest of the blob is zero-filled, as after a written cabinet. Input longer than blobSize
    // is cut.
    Blob blob(Preset::blobSize, 0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), blob.size()), blob.begin());
    return blob;
}

// The libgcab adapter, noting the size of the last cabinet it made (also those too large for a blob).
class MeasuringCabinets : public qmx::GcabCabinets {
public:
    // lastSize is 0 when no cabinet was made. It also records cabinets larger than a blob, which
    // compress then refuses.
    std::optional<std::string> makeSingleFile(std::string_view name, std::string_view bytes, std::int64_t time) override {
        auto cabinet = GcabCabinets::makeSingleFile(name, bytes, time);
        lastSize = cabinet ? cabinet->size() : 0;
        return cabinet;
    }
    std::size_t lastSize = 0;

private:
    // Members are built in declaration order, so this comes after lastSize. growToCabinetSize
    // relies on compress reaching the override above while this object lives.
    qmx::ScopedAdapter<qmx::Cabinets> scope_{*this};
};

// Every setting and swatch of a preset as one line each, to compare two presets.
std::string contentOf(Preset& p) {
    // One line of text fields, one of numeric settings separated by blanks, then one line per
    // swatch: name, input, output and enabled flag. Two presets match exactly when these lines do.
    std::string text = qmx::toUtf8(p.getProductID() + u" " + p.getName() + u" " + p.getSpeed() + u" " + p.getPaperType() +
                                   u" " + p.getSubstrate() + u" " + p.getPageSize() + u" " + p.getColorMode()) +
                       "\n";
    for (int v : {int(p.getID()), int(p.getPaperSource()), p.getRedAdj(), p.getGreenAdj(), p.getBlueAdj(),
                  p.getBrightnessAdj(), p.getContrastAdj(), p.getSaturationAdj(), int(p.getDestination()),
                  int(p.isCutterAuto()), int(p.isCutterManual()), p.getRollWidth(-1), int(p.getRegMarks()),
                  int(p.isMirror()), int(p.isRepeat()), int(p.isLandscape())})
        text += std::to_string(v) + " ";
    text += "\n";
    for (int i = 0; i < p.getSwatchCount(); ++i)
        text += qmx::toUtf8(p.getSwatchName(i)) + " " + std::to_string(p.getSwatchInput(i)) + " " +
                std::to_string(p.getSwatchOutput(i)) + " " + std::to_string(p.isSwatchEnabled(i)) + "\n";
    return text;
}

class CompressionTest : public PresetFixture {
protected:
    // Runs a shell command line in the machine folder; its exit code.
    int shell(const std::string& line) const {
        // Both output streams go to out.txt in the machine folder, which failing assertions print.
        std::string command = "cd '" + machine.root().string() + "' && " + line + " >out.txt 2>&1";
        int status = std::system(command.c_str());
        // The exit status, or -1 when the command did not exit normally, as on a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string bytesOf(const std::string& relative) const { return readText(machine.root() / relative); }
    void writeBlob(const std::string& relative, const Blob& blob) const {
        writeText(machine.root() / relative, std::string(blob.begin(), blob.end()));
    }

    // Every file of the machine, to show that a refused blob writes nothing.
    std::set<fs::path> machineFiles() const {
        std::set<fs::path> files;
        // Lists every path below the machine root, folders included, so any new file or folder
        // shows up.
        for (const auto& entry : fs::recursive_directory_iterator(machine.root())) files.insert(entry.path());
        return files;
    }

    // A preset of "P1" with every setting and a few swatches, one named in German.
    void loadFull(Preset& p) const {
        // Grün has a non-ASCII name, Red is disabled, RegMarks is false and mirror is true. Grün's
        // components 0, 153, 68 read back as output 0x449900, i.e. 153 << 8 | 68 << 16.
        load(p, "  <paper_source>3</paper_source><red_adjustment>-5</red_adjustment><green_adjustment>7</green_adjustment>"
                "<blue_adjustment>0</blue_adjustment><brightness_adjustment>12</brightness_adjustment>"
                "<contrast_adjustment>-3</contrast_adjustment><saturation_adjustment>9</saturation_adjustment>"
                "<speed>High Quality</speed><dest>prn_file</dest><cutter>Auto</cutter><paper_type>Vinyl</paper_type>"
                "<substrate>Canvas</substrate><roll_width>1370</roll_width><RegMarks>false</RegMarks>"
                "<mirror>true</mirror>\n  <palette>" +
                    swatchXml("Grün", 0, 153, 68) + swatchXml("Red", 200, 0, 0, false) + swatchXml("Blue", 0, 0, 255) +
                    "</palette>\n");
    }
};

TEST_F(CompressionTest, ARoundTripKeepsEverySettingAndSwatchAndTheSamePresetGivesTheSameBlob) {
    Preset original(u"P1");
    loadFull(original);
    // The two buffers start with different fills. Equal results show that compress writes every
    // byte and gives the same bytes each time.
    Blob blob(Preset::blobSize, 0xAA), again(Preset::blobSize, 0x55);
    ASSERT_TRUE(original.compress(blob.data()));
    ASSERT_TRUE(original.compress(again.data()));
    EXPECT_EQ(blob, again);

    EXPECT_EQ(std::string(blob.begin(), blob.begin() + 4), "MSCF");
    std::uint32_t n = cabinetSize(blob);
    // n must exceed the 36-byte cabinet header and fit in the blob.
    ASSERT_GT(n, 36u);
    ASSERT_LE(n, Preset::blobSize);
    // A last cabinet byte that is no longer the fill value shows the cabinet reaches the size its
    // header gives. Every byte after it is zero.
    EXPECT_NE(blob[n - 1], 0xAA);
    EXPECT_TRUE(std::all_of(blob.begin() + n, blob.end(), [](unsigned char b) { return b == 0; }));

    Preset expanded(u"P1");
    ASSERT_TRUE(expanded.uncompress(blob.data()));
    EXPECT_EQ(contentOf(expanded), contentOf(original));
    EXPECT_EQ(expanded.getName(), u"Mugs");
    EXPECT_EQ(expanded.getRedAdj(), -5);
    EXPECT_EQ(expanded.getRollWidth(0), 1370);
    EXPECT_TRUE(expanded.isMirror());
    EXPECT_FALSE(expanded.getRegMarks());
    ASSERT_EQ(expanded.getSwatchCount(), 3);
    EXPECT_EQ(expanded.getSwatchName(0), u"Grün");
    EXPECT_EQ(expanded.getSwatchOutput(0), 0x449900u);
    EXPECT_FALSE(expanded.isSwatchEnabled(1));
}

TEST_F(CompressionTest, WithoutADocumentOrForAFileOverOneMiBCompressAnswersFalseAndLeavesTheBuffer) {
    Preset empty(u"P1");
    Blob blob(Preset::blobSize, 0x5A);
    // Without a document, compress writes nothing. A 1 MiB name makes the preset file too large,
    // although one repeated letter compresses to a small cabinet.
    EXPECT_FALSE(empty.compress(blob.data()));
    EXPECT_EQ(blob, Blob(Preset::blobSize, 0x5A));

    // Its cabinet would fit easily, but no blob may hold a file that uncompress refuses.
    Preset huge(u"P1");
    load(huge, "  <palette>" + swatchXml(std::string(1024 * 1024, 'a'), 1, 2, 3) + "</palette>\n");
    EXPECT_FALSE(huge.compress(blob.data()));
    EXPECT_EQ(blob, Blob(Preset::blobSize, 0x5A));
}

const std::u16string letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Grows the last swatch's name by random letters until the preset's cabinet is `target` bytes; a
// letter that overshoots is taken back and another tried.
bool growToCabinetSize(Preset& p, MeasuringCabinets& cabinets, std::size_t target, std::mt19937& random) {
    // Each try appends one random letter and measures the result through compress, for at most
    // 5000 tries. On overshoot, the name goes back to one letter shorter than before the try (a
    // one-letter name is kept), so other letters can then land on the target.
    Blob scratch(Preset::blobSize);
    int last = p.getSwatchCount() - 1;
    for (int attempt = 0; attempt < 5000; ++attempt) {
        std::u16string name = p.getSwatchName(last);
        p.setSwatchName(last, name + letters[random() % letters.size()]);
        p.compress(scratch.data());
        if (cabinets.lastSize == target) return true;
        if (cabinets.lastSize > target) p.setSwatchName(last, name.size() > 1 ? name.substr(0, name.size() - 1) : name);
    }
    return false;
}

TEST_F(CompressionTest, ACabinetOfExactly40000BytesFitsAndOneByteMoreFailsWithTheBufferUntouched) {
    MeasuringCabinets cabinets;
    std::mt19937 random(11);
    Preset p(u"P1");
    loadFull(p);
    Blob blob(Preset::blobSize, 0x5A);
    // Swatches with random names (which hardly compress) until the cabinet is too large, then one
    // less: first a hundred at a time, then one by one.
    for (int step : {100, 1}) {
        // Random 64-letter names and colours hardly compress, so each swatch grows the cabinet.
        // Batches are added until compress refuses, then the last batch is removed. After steps of
        // 100 and then 1, p is one swatch short of not fitting.
        for (;;) {
            for (int i = 0; i < step; ++i) {
                std::u16string name;
                for (int c = 0; c < 64; ++c) name += letters[random() % letters.size()];
                p.addSwatch(name.c_str(), random() & 0xFFFFFF, random() & 0xFFFFFF, true);
            }
            if (!p.compress(blob.data())) break;
        }
        for (int i = 0; i < step; ++i) p.deleteSwatch(p.getSwatchCount() - 1);
    }

    // The cabinet is grown to exactly blobSize, which must fit and read back whole. Growing it one
    // byte further must be refused, with the buffer left untouched.
    ASSERT_TRUE(growToCabinetSize(p, cabinets, Preset::blobSize, random));
    ASSERT_TRUE(p.compress(blob.data()));
    EXPECT_EQ(cabinetSize(blob), Preset::blobSize);
    Preset expanded(u"P1");
    ASSERT_TRUE(expanded.uncompress(blob.data()));
    EXPECT_EQ(contentOf(expanded), contentOf(p));

    ASSERT_TRUE(growToCabinetSize(p, cabinets, Preset::blobSize + 1, random));
    Blob untouched(Preset::blobSize, 0x5A);
    EXPECT_FALSE(p.compress(untouched.data()));
    EXPECT_EQ(untouched, Blob(Preset::blobSize, 0x5A));
}

TEST_F(CompressionTest, ABlobOfAnotherProductLeavesNoDocument) {
    Preset original(u"P1");
    loadFull(original);
    Blob blob(Preset::blobSize);
    ASSERT_TRUE(original.compress(blob.data()));
    // The product ID is compared exactly, so "p1" differs from "P1". A refused blob leaves no
    // document, even on a preset that had one loaded.
    Preset other(u"P2"), lower(u"p1");
    ASSERT_TRUE(other.loadFromFile(file("other.ovpreset.xml", presetXml("5", "P2", "Other"))));
    EXPECT_FALSE(other.uncompress(blob.data()));
    EXPECT_EQ(other.document, nullptr);
    EXPECT_FALSE(lower.uncompress(blob.data()));
    EXPECT_EQ(lower.document, nullptr);
}

TEST_F(CompressionTest, ABlobWithoutASoundCabinetFailsAndLeavesThePresetAsItWas) {
    Preset original(u"P1");
    loadFull(original);
    Blob good(Preset::blobSize);
    ASSERT_TRUE(original.compress(good.data()));
    std::uint32_t n = cabinetSize(good);

    auto truncated = good;
    // Everything from half the cabinet onward is zeroed.
    std::fill(truncated.begin() + n / 2, truncated.end(), 0);
    auto flippedData = good;
    flippedData[n - 10] ^= 0x04;
    auto claimsTooMuch = good;
    claimsTooMuch[8] = 0x41, claimsTooMuch[9] = 0x9C, claimsTooMuch[10] = 0, claimsTooMuch[11] = 0;  // 40001
    auto claimsAllowed = good;  // the header's size is all that differs from the refused one below
    claimsAllowed[8] = 0x40, claimsAllowed[9] = 0x9C, claimsAllowed[10] = 0, claimsAllowed[11] = 0;  // 40000
    Preset control(u"P1");
    // claimsAllowed is accepted, which shows that claimsTooMuch is refused for its header size
    // alone.
    EXPECT_TRUE(control.uncompress(claimsAllowed.data()));
    auto claimsAll = good;
    claimsAll[8] = claimsAll[9] = claimsAll[10] = claimsAll[11] = 0xFF;
    auto noSignature = good;
    noSignature[0] = 'X';

    // p holds a loaded document, so each refusal must leave its name, and the machine's files, as
    // they were.
    Preset p(u"P1");
    load(p, "");
    auto before = machineFiles();
    for (const auto& [what, blob] : std::vector<std::pair<const char*, Blob>>{{"40000 zero bytes", Blob(Preset::blobSize, 0)},
                                                                               {"truncated", truncated},
                                                                               {"bit flipped in the data", flippedData},
                                                                               {"claims 40001 bytes", claimsTooMuch},
                                                                               {"claims 4 GiB", claimsAll},
                                                                               {"no signature", noSignature}}) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(p.uncompress(blob.data()));
        EXPECT_EQ(p.getName(), u"Mugs");
    }
    EXPECT_EQ(machineFiles(), before);
}

TEST_F(CompressionTest, NoSingleBitFlipGivesADifferentPreset) {
    Preset original(u"P1");
    loadFull(original);
    Blob good(Preset::blobSize);
    ASSERT_TRUE(original.compress(good.data()));
    std::string expected = contentOf(original);
    std::uint32_t n = cabinetSize(good);
    // Each cabinet byte gets bit i % 8 flipped, so all eight bit positions occur across the bytes.
    // A damaged blob may be refused, but if it is accepted it must read back the same content.
    for (std::uint32_t i = 0; i < n; ++i) {
        Blob damaged = good;
        damaged[i] ^= 1 << (i % 8);
        Preset p(u"P1");
        if (p.uncompress(damaged.data())) {
            EXPECT_EQ(contentOf(p), expected) << "byte " << i;
        }
    }
}

TEST_F(CompressionTest, CabextractAcceptsTheBlobAndExtractsTheFileSaveWrites) {
    Preset p(u"P1");
    loadFull(p);
    Blob blob(Preset::blobSize);
    ASSERT_TRUE(p.compress(blob.data()));
    writeBlob("blob.bin", blob);
    ASSERT_TRUE(p.save(machine.path("saved.ovpreset.xml")));
    // cabextract -t tests the cabinet. Extraction must yield preset.ovpreset.xml with the same
    // bytes that save writes.
    EXPECT_EQ(shell("cabextract -t blob.bin"), 0) << bytesOf("out.txt");
    ASSERT_EQ(shell("cabextract -q -d extracted blob.bin"), 0) << bytesOf("out.txt");
    EXPECT_EQ(bytesOf("extracted/preset.ovpreset.xml"), bytesOf("saved.ovpreset.xml"));
}

TEST_F(CompressionTest, ACabinetMadeByGcabExpands) {
    std::string text = presetXml("9", "P1", "From gcab", "  <palette>" + swatchXml("Teal", 0, 128, 128) + "</palette>\n");
    file("in/teal.ovpreset.xml", text);
    // gcab -z compresses, and --nopath stores only the file name. blobOf pads the cabinet to a
    // blob.
    ASSERT_EQ(shell("gcab -c -z --nopath teal.cab in/teal.ovpreset.xml"), 0) << bytesOf("out.txt");
    Preset p(u"P1");
    ASSERT_TRUE(p.uncompress(blobOf(bytesOf("teal.cab")).data()));
    EXPECT_EQ(p.getName(), u"From gcab");
    EXPECT_EQ(p.getSwatchName(0), u"Teal");
}

// What a changed settings buffer could hold: cabinets that would expand to something other than one
// plain-named preset file of sensible size are refused before anything is expanded or loaded.
TEST_F(CompressionTest, UntrustedCabinetsWithMoreThanOneFileAPathOrAHugeFileAreRefused) {
    file("in/a.ovpreset.xml", presetXml("1", "P1", "A"));
    file("in/b.ovpreset.xml", presetXml("2", "P1", "B"));
    // A valid preset of more than 1 MiB: blanks compress to almost nothing.
    file("in/huge.ovpreset.xml", presetXml("3", "P1", "Huge", std::string(1024 * 1024, ' ')));
    ASSERT_EQ(shell("gcab -c -z --nopath two.cab in/a.ovpreset.xml in/b.ovpreset.xml"), 0);
    ASSERT_EQ(shell("gcab -c -z path.cab in/a.ovpreset.xml"), 0);
    ASSERT_EQ(shell("gcab -c -z --nopath huge.cab in/huge.ovpreset.xml"), 0);
    // The stored name keeps its folder; grep's . matches either separator.
    ASSERT_EQ(shell("cabextract -l path.cab | grep -q 'in.a.ovpreset.xml'"), 0);  // the name holds the folder
    // The huge cabinet fits in a blob, so its refusal can only come from the expanded size.
    ASSERT_LE(fs::file_size(machine.root() / "huge.cab"), Preset::blobSize);

    Preset p(u"P1");
    load(p, "");
    auto before = machineFiles();
    // Each cabinet is refused with the name unchanged, and no file is written.
    for (const char* cab : {"two.cab", "path.cab", "huge.cab"}) {
        SCOPED_TRACE(cab);
        EXPECT_FALSE(p.uncompress(blobOf(bytesOf(cab)).data()));
        EXPECT_EQ(p.getName(), u"Mugs");
    }
    EXPECT_EQ(machineFiles(), before);
}

}  // namespace
