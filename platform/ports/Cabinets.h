#pragma once
// Cabinets port: one-file cabinets in the Microsoft Cabinet format, made and read in memory (bytes
// in, bytes out), so no temporary file is ever written, raced for or left behind.
//
// The port's slot and its default adapter (libgcab) live in the qmx4gcab library, which only
// OvCatalog4 links: programs that never touch a cabinet never load the cabinet library.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ports/Port.h"

namespace qmx {

// A cabinet read from outside input is refused past these bounds before anything is expanded.
struct CabinetLimits {
    std::size_t maxCabinetSize = 0;  // the total size the cabinet's header claims
    std::size_t maxFileSize = 0;     // the expanded size of its one file
};

struct CabinetFile {
    std::string name;
    std::string bytes;
};

class QMX4_EXPORT Cabinets {
public:
    virtual ~Cabinets() = default;

    // A cabinet holding `bytes` as its one file, MSZIP-compressed, under `name` with the date `time`
    // (seconds since 1970, UTC). The same arguments always give the same cabinet. None when the
    // library fails.
    virtual std::optional<std::string> makeSingleFile(std::string_view name, std::string_view bytes,
                                                      std::int64_t time) = 0;
    // The one file of the cabinet at the start of `bytes` (anything after the cabinet is ignored).
    // None when it is no cabinet, is damaged, claims more than `limits`, holds other than exactly
    // one file, or names its file with a path.
    virtual std::optional<CabinetFile> readSingleFile(std::string_view bytes, const CabinetLimits& limits) = 0;

};

using CabinetsPort = PortSlot<Cabinets>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Cabinets)
