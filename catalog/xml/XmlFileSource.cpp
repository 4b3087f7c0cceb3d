#include "xml/XmlFileSource.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <xercesc/framework/Wrapper4InputSource.hpp>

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
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::unique_ptr<xercesc::MemBufInputSource> xmlSource(std::string bytes, const std::u16string& name) {
    return std::make_unique<OwnedMemBufInputSource>(std::move(bytes), name.c_str());
}

XmlHandle<xercesc::DOMLSInput> xmlInput(std::string bytes, const std::u16string& name) {
    return XmlHandle<xercesc::DOMLSInput>(new xercesc::Wrapper4InputSource(xmlSource(std::move(bytes), name).release(), true));
}

std::unique_ptr<xercesc::MemBufInputSource> openXmlFile(const std::u16string& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) return nullptr;
    return xmlSource(std::move(*bytes), path);
}
