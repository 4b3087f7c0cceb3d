#pragma once
// Pictures port: the bitmaps and icons of the suite's modules, found by module and resource id as
// the modules' resources were, each drawn as an SVG document. The dialog adapter shows them; the
// program's main installs the module that carries them.
#include <optional>
#include <string>

#include "platform/ports/Port.h"
#include "platform/ports/Text.h"

namespace qmx {

enum class PictureKind { bitmap, icon };

class QMX4_EXPORT Pictures {
public:
    virtual ~Pictures() = default;
    // The SVG document of the module's picture of that kind and id; none when there is no such picture.
    virtual std::optional<std::string> svg(wstring_view module, PictureKind kind, int id) = 0;
};

using PicturesPort = PortSlot<Pictures>;

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Pictures)
