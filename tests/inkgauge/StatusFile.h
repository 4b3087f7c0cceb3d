#pragma once
// A TFTP printer's status file for tests: `size` bytes, with big-endian fields put in at their offsets.
#include <cstdint>
#include <string>

class StatusFile {
public:
    explicit StatusFile(std::size_t size) : bytes_(size, '\0') {}
    StatusFile& put16(std::size_t at, std::uint16_t v) {
        bytes_[at] = char(v >> 8);
        bytes_[at + 1] = char(v & 0xFF);
        return *this;
    }
    StatusFile& put32(std::size_t at, std::uint32_t v) {
        put16(at, std::uint16_t(v >> 16));
        return put16(at + 2, std::uint16_t(v & 0xFFFF));
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
