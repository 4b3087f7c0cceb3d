#include "xml/XmlFileSource.h"

#include <xercesc/framework/Wrapper4InputSource.hpp>

#include "platform/ports/Files.h"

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
    // Regular files only, opened without waiting: a FIFO in a document's place must not hang us.
    return qmx::FilesPort::current().readFile(path);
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
