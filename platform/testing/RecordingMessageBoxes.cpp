/*
 * Records each box, then answers the next scripted result, or the default button once none remain.
 */
#include "platform/testing/RecordingMessageBoxes.h"

namespace qmx {

int RecordingMessageBoxes::show(const MessageBoxRequest& box) {
    shown.push_back(box);
    if (answers.empty()) return defaultButton(box.flags);
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace qmx
