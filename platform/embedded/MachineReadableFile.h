#pragma once
#include "platform/ports/Files.h"
#include "platform/posix/UniqueFd.h"

namespace qmx {

// An open regular file of the machine; the embedded spooler copies from its descriptor.
class MachineReadableFile : public ReadableFile {
public:
    MachineReadableFile(posix::UniqueFd fd, long long size) : fd_(std::move(fd)), size_(size) {}
    long long read(void* buffer, std::size_t size) override;
    long long reportedSize() const override { return size_; }
    int descriptor() const { return fd_.get(); }

private:
    posix::UniqueFd fd_;
    long long size_;
};

}  // namespace qmx
