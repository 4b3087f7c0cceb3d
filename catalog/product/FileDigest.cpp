// File digests for the integrity check of products. The file is read in blocks of 1024 bytes
// through a large stream buffer, so that a block costs no system call of its own.
#include "product/FileDigest.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>

#include "platform/ports/Diagnostics.h"
#include "platform/ports/Text.h"

namespace {

constexpr std::size_t blockSize = 1024;
constexpr std::size_t streamBufferSize = 64 * 1024;

struct ContextFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

std::u16string getFileMD5(const std::u16string& path) {
    std::filesystem::path file(qmx::toUtf8(path));
    std::unique_ptr<char[]> streamBuffer(new char[streamBufferSize]);  // not zero-filled: it is read into
    std::ifstream in;
    in.rdbuf()->pubsetbuf(streamBuffer.get(), static_cast<std::streamsize>(streamBufferSize));
    std::error_code ec;
    // A folder opens as a stream on Linux but is no file to hash.
    if (std::filesystem::is_directory(file, ec)) {
        errno = EISDIR;
    } else {
        errno = 0;
        in.open(file, std::ios::binary);
    }
    if (!in.is_open()) {
        qmx::diagOut("Error opening file %s\nError: %d\n", path, errno);
        return {};
    }

    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context) {
        qmx::diagOut("CryptAcquireContext failed: %d\n", ERR_get_error());
        return {};
    }
    if (EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return {};
    char block[blockSize];
    while (true) {
        in.read(block, blockSize);
        std::streamsize got = in.gcount();
        if (in.bad()) {
            qmx::diagOut("ReadFile failed: %d\n", errno);
            return {};
        }
        if (got == 0) break;
        if (EVP_DigestUpdate(context.get(), block, static_cast<std::size_t>(got)) != 1) {
            qmx::diagOut("CryptHashData failed: %d\n", ERR_get_error());
            return {};
        }
    }

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &size) != 1) {
        qmx::diagOut("CryptGetHashParam failed: %d\n", ERR_get_error());
        return {};
    }
    static const char16_t hex[] = u"0123456789abcdef";
    std::u16string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0F];
    }
    qmx::diagOut("\n");
    return text;
}
