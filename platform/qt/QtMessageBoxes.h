#pragma once
#include "platform/ports/MessageBox.h"

namespace qmx {

// Message boxes as Qt shows them: the icon, title, text and buttons asked for, modal over the
// owner window (a window of the dialog port) or over nothing.
class QMX4_EXPORT QtMessageBoxes : public MessageBoxes {
public:
    int show(const MessageBoxRequest& box) override;
};

}  // namespace qmx
