// Builds the sample product of a new machine: the binary files of its subfolder (colour profiles,
// driver settings, maintenance print files, images) and its definition, with the MD5 digest of each
// generated file written where the template asks for it ("@MD5:folder/file@").
//
//   make_sample_product TEMPLATE OUTPUT_FOLDER
#include <lcms2.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::string;

namespace {

void writeFile(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    // Parent folders are created first, so a relative name such as "ICC/x.icc" can be written.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Answers empty when the file cannot be opened, which main treats as a failure.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string md5Hex(const Bytes& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // n receives the digest length, 16 bytes for MD5, which gives 32 lowercase hex digits.
    EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// Little-endian, as BMP fields are: 0x1234 gives the bytes 0x34, 0x12.
void put16(Bytes& b, std::uint16_t v) { b += char(v & 0xFF); b += char(v >> 8); }
void put32(Bytes& b, std::uint32_t v) { put16(b, v & 0xFFFF); put16(b, v >> 16); }

// A 24-bit bottom-up BMP; `pixel` answers 0x00RRGGBB for (x, y) counted from the top.
Bytes bmp(int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
    // Rows are padded to a multiple of 4 bytes: w = 5 gives 15 bytes, rounded up to 16.
    int stride = (w * 3 + 3) & ~3;
    Bytes b = "BM";
    // The file size counts the 54-byte header (14 bytes of file header, 40 of info header) plus
    // the pixels, which start at offset 54.
    put32(b, 54 + stride * h); put32(b, 0); put32(b, 54);
    put32(b, 40); put32(b, w); put32(b, h); put16(b, 1); put16(b, 24); put32(b, 0);
    put32(b, stride * h); put32(b, 2835); put32(b, 2835); put32(b, 0); put32(b, 0);
    // A positive height means bottom-up rows, so the last row (y = h-1) is written first and
    // pixel(x, 0) ends up on top.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = pixel(x, y);
            b += char(c & 0xFF); b += char((c >> 8) & 0xFF); b += char((c >> 16) & 0xFF);
        }
        b.append(stride - w * 3, '\0');
    }
    return b;
}

// An RGB output profile with sRGB primaries and the given tone-curve gamma.
Bytes iccProfile(double gamma, const char* description) {
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsUInt32Number size = 0;
    // The first call, without a buffer, only gives the size; the second call writes the profile.
    cmsSaveProfileToMem(profile, nullptr, &size);
    Bytes bytes(size, '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsMLUfree(text);
    cmsFreeToneCurve(curve);
    cmsCloseProfile(profile);
    return bytes;
}

// A driver settings block of the product's devmode_size, with the marker the colour tools look for.
Bytes driverSettings(const std::string& name, std::uint32_t size, unsigned seed) {
    Bytes b(size, '\0');
    // Each name character goes to an even offset, as a 16-bit little-endian character, up to 32
    // characters.
    for (std::size_t i = 0; i < name.size() && i < 32; ++i) b[i * 2] = name[i];
    // size must be at least 0x204 to hold the marker; every call passes 1536.
    b.replace(0x200, 4, "TFSM");
    // The filler depends on the seed, so the four settings files get different digests.
    for (std::uint32_t i = 0x204; i < size; ++i) b[i] = char((i * 31 + seed) & 0xFF);
    return b;
}

// A raw maintenance job: printer reset, remote-mode command, reset.
Bytes maintenanceJob(const std::string& command, std::size_t rasterBytes) {
    Bytes b = "\x1B@";
    // The lengths are given because the bytes contain NULs, which would end a string built from
    // the literal alone.
    b += std::string("\x1B(R\x08\x00\x00REMOTE1", 13);
    b += command;
    b += std::string("\x1B\x00\x00\x00", 4);
    // Every seventh byte is 0xFF and the rest are (i * 13) & 0xFF: i = 1 gives 13, i = 7 gives
    // 0xFF.
    for (std::size_t i = 0; i < rasterBytes; ++i) b += char((i % 7 == 0) ? 0xFF : (i * 13) & 0xFF);
    b += "\x1B@";
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sample_product TEMPLATE OUTPUT_FOLDER\n");
        return 2;
    }
    fs::path templ = argv[1];
    fs::path out = argv[2];
    std::string name = templ.filename().string();
    // "abc.ovprod.xml" gives the id "abc"; without that suffix the whole file name is kept.
    std::string id = name.substr(0, name.find(".ovprod.xml"));
    // Generated files go under OUTPUT_FOLDER/id, and the definition is written beside that folder
    // as id.ovprod.xml.
    fs::path sub = out / id;

    const std::uint32_t colours[] = {0x00AEEF, 0xEC008C, 0xFFF200, 0x231F20};
    std::vector<std::pair<std::string, Bytes>> files = {
        {"ICC/VJ1618_Photo_HQ.icc", iccProfile(2.2, "VJ-1618 Photo 260, High Quality")},
        {"ICC/VJ1618_Vinyl_HS.icc", iccProfile(1.8, "VJ-1618 Vinyl, High Speed")},
        {"ICC/VJ1618_Canvas_AP.icc", iccProfile(2.4, "VJ-1618 Canvas, Advanced Photo")},
        {"devmode/VJ1618_Photo_HQ.dm", driverSettings("VJ-1618 Photo HQ", 1536, 1)},
        {"devmode/VJ1618_Vinyl_HS.dm", driverSettings("VJ-1618 Vinyl HS", 1536, 2)},
        {"devmode/VJ1618_Vinyl_HS.ssp", driverSettings("VJ-1618 Vinyl SSP", 1536, 3)},
        {"devmode/VJ1618_Canvas_AP.dm", driverSettings("VJ-1618 Canvas AP", 1536, 4)},
        {"PRNs/head_clean_normal.prn", maintenanceJob(std::string("CH\x02\x00\x00\x00", 6), 0)},
        {"PRNs/head_clean_strong.prn", maintenanceJob(std::string("CH\x02\x00\x00\x01", 6), 0)},
        {"PRNs/nozzle_check.prn", maintenanceJob(std::string("NC\x02\x00\x00\x00", 6), 48000)},
        {"graphics/nozzle_check.bmp", bmp(320, 120, [&](int x, int y) -> std::uint32_t {
             int band = y / 30;  // one band of staggered nozzle lines per ink
             // Stripes 4 pixels wide alternate, and each drawn stripe is 24 down to 19 rows tall
             // according to (x / 8) % 6. For example, x = 8 draws rows 0..22 of each 30-row band.
             return ((x / 4) % 2 == 0 && (y % 30) < 24 - (x / 8) % 6) ? colours[band] : 0xFFFFFF;
         })},
        {"graphics/brand.bmp", bmp(200, 60, [&](int x, int y) -> std::uint32_t {
             // The left 60 pixels are four 15-pixel colour stripes; to the right, rows 21..39 form
             // a bar on white.
             return x < 60 ? colours[(x / 15) % 4] : (y > 20 && y < 40 ? 0x1F3A5F : 0xFFFFFF);
         })},
        {"graphics/palette.bmp", bmp(96, 96, [&](int x, int y) -> std::uint32_t {
             // Red rises with x (x = 95 gives 255), green rises with y, and blue stays at 0x80.
             return (std::uint32_t(x * 255 / 95) << 16) | (std::uint32_t(y * 255 / 95) << 8) | 0x80;
         })},
    };

    std::string definition = readFile(templ);
    if (definition.empty()) {
        std::fprintf(stderr, "make_sample_product: cannot read %s\n", templ.c_str());
        return 1;
    }
    for (const auto& [rel, bytes] : files) {
        writeFile(sub / rel, bytes);
        std::string mark = "@MD5:" + rel + "@";
        // Every occurrence of the mark is replaced. A digest has no "@", so the search never finds
        // a replacement again.
        for (auto at = definition.find(mark); at != std::string::npos; at = definition.find(mark))
            definition.replace(at, mark.size(), md5Hex(bytes));
    }
    // A mark left over names a path outside the list; the files already written stay in place.
    if (definition.find("@MD5:") != std::string::npos) {
        std::fprintf(stderr, "make_sample_product: a digest mark names no generated file\n");
        return 1;
    }
    writeFile(out / (id + ".ovprod.xml"), definition);
    return 0;
}
