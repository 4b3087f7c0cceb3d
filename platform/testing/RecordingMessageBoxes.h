#pragma once
#include <deque>
#include <vector>

#include "platform/ports/MessageBox.h"

namespace qmx {

// For tests: records every box and answers the scripted results in order, then the default button.
class RecordingMessageBoxes : public MessageBoxes {
public:
    RecordingMessageBoxes() : scope_(*this) {}
    int show(const MessageBoxRequest& box) override;

    std::vector<MessageBoxRequest> shown;
    std::deque<int> answers;

private:
    ScopedAdapter<MessageBoxes> scope_;
};

}  // namespace qmx
