#pragma once
#include "platform/ports/MessageBox.h"

namespace qmx {

// The default until a desktop interface is installed: prints "CAPTION: TEXT" on standard error
// (through the console port) and answers the default button, OK for an OK box.
class QMX4_EXPORT ConsoleMessageBoxes : public MessageBoxes {
public:
    int show(const MessageBoxRequest& box) override;
};

}  // namespace qmx
