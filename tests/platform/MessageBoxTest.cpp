/*
 * Calls qmx::messageBox against two adapters of the MessageBoxes port: a console adapter installed
 * for a scope by ScopedAdapter, and a recording adapter that keeps each box and answers from a
 * script.
 */
#include <gtest/gtest.h>

#include "platform/embedded/ConsoleMessageBoxes.h"
#include "platform/testing/RecordingMessageBoxes.h"
#include "platform/ports/MessageBox.h"
#include "support/TempMachine.h"

namespace {

TEST(MessageBoxes, TheConsoleAdapterPrintsCaptionAndTextAndAnswersTheDefaultButton) {
    CapturedConsole console;
    qmx::ConsoleMessageBoxes boxes;
    qmx::ScopedAdapter<qmx::MessageBoxes> scope(boxes);
    EXPECT_EQ(qmx::messageBox(nullptr, u"Failed to validate languages.", u"QMX", qmx::MB_OK), qmx::IDOK);
    // A null caption with MB_ICONERROR is printed as "Error", and both boxes go to the error
    // stream.
    EXPECT_EQ(qmx::messageBox(nullptr, u"Not read.", nullptr, qmx::MB_OK | qmx::MB_ICONERROR), qmx::IDOK);
    EXPECT_EQ(console.err, "QMX: Failed to validate languages.\nError: Not read.\n");
    EXPECT_EQ(console.out, "");
}

TEST(MessageBoxes, TheRecordingAdapterKeepsEachBoxAndAnswersTheScript) {
    qmx::RecordingMessageBoxes boxes;
    boxes.answers = {qmx::IDNO};
    int owner = 0;
    EXPECT_EQ(qmx::messageBox(&owner, u"Replace?", u"QMX4", qmx::MB_YESNO | qmx::MB_ICONQUESTION | qmx::MB_TOPMOST), qmx::IDNO);
    // Once the scripted answers are used up, the box answers IDRETRY for MB_RETRYCANCEL.
    EXPECT_EQ(qmx::messageBox(nullptr, u"Retry?", u"QMX4", qmx::MB_RETRYCANCEL), qmx::IDRETRY);  // script used up
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].owner, &owner);
    EXPECT_EQ(boxes.shown[0].text, u"Replace?");
    EXPECT_EQ(boxes.shown[0].caption, u"QMX4");
    // The flags are kept exactly as passed, the OR of the three constants.
    EXPECT_EQ(boxes.shown[0].flags, 0x00040024u);
}

}  // namespace
