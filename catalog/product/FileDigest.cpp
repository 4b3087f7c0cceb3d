// File digests for the integrity check of products. The file is hashed in blocks of 1024 bytes,
// read 64 KiB at a time, so that a block costs no system call of its own.
#include "product/FileDigest.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>

#include "platform/ports/Diagnostics.h"
#include "platform/ports/Files.h"
#include "platform/ports/Text.h"

namespace {

constexpr std::size_t blockSize = 1024;
constexpr std::size_t readSize = 64 * 1024;

struct ContextFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

std::u16string getFileMD5(const std::u16string& path) {
    // Regular files only, opened without waiting: a FIFO or a device in a product file's place
    // cannot be hashed and must not hold the check.
    errno = 0;
    std::unique_ptr<qmx::ReadableFile> in = qmx::FilesPort::current().openRegularFile(path);
    if (!in) {
        qmx::diagOut("Error opening file %s\nError: %d\n", path, errno);
        return {};
    }

    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context) {
        qmx::diagOut("CryptAcquireContext failed: %d\n", ERR_get_error());
        return {};
    }
    if (EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return {};
    std::unique_ptr<char[]> buffer(new char[readSize]);  // not zero-filled: it is read into
    while (true) {
        long long got = in->read(buffer.get(), readSize);
        if (got < 0) {
            qmx::diagOut("ReadFile failed: %d\n", errno);
            return {};
        }
        if (got == 0) break;
        for (long long at = 0; at < got; at += static_cast<long long>(blockSize)) {
            std::size_t size = static_cast<std::size_t>(std::min<long long>(got - at, blockSize));
            if (EVP_DigestUpdate(context.get(), buffer.get() + at, size) != 1) {
                qmx::diagOut("CryptHashData failed: %d\n", ERR_get_error());
                return {};
            }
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
