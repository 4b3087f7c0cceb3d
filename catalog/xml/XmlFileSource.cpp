#include "xml/XmlFileSource.h"

#include <filesystem>
#include <fstream>

#include "platform/ports/Text.h"

namespace {

// Keeps the bytes alive as long as the input source that points at them.
class OwnedMemBufInputSource : public xercesc::MemBufInputSource {
public:
    OwnedMemBufInputSource(std::string bytes, const XMLCh* id)
        : MemBufInputSource(nullptr, 0, id, false), bytes_(std::move(bytes)) {
        resetMemBufInputSource(reinterpret_cast<const XMLByte*>(bytes_.data()), bytes_.size());
    }

private:
    std::string bytes_;
};

}  // namespace

std::optional<std::string> readFileBytes(const std::u16string& path) {
    std::error_code ec;
    std::filesystem::path p(qmx::toUtf8(path));
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in large pieces rather than character by character; the size is only a first guess, as
    // the file may change while it is read.
    std::string bytes;
    std::uintmax_t guess = std::filesystem::file_size(p, ec);
    std::size_t chunk = ec ? 65536 : static_cast<std::size_t>(guess) + 1;
    while (in) {
        std::size_t had = bytes.size();
        bytes.resize(had + chunk);
        in.read(bytes.data() + had, static_cast<std::streamsize>(chunk));
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
        chunk = 65536;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::unique_ptr<xercesc::MemBufInputSource> openXmlFile(const std::u16string& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) return nullptr;
    return xmlBytesSource(std::move(*bytes), path);
}

std::unique_ptr<xercesc::MemBufInputSource> xmlBytesSource(std::string bytes, const std::u16string& name) {
    return std::make_unique<OwnedMemBufInputSource>(std::move(bytes), name.c_str());
}
