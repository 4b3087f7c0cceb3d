// The shell port opens web addresses only, and the default adapter hands the address to xdg-open
// as one argument of an argument vector.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/embedded/XdgOpenShell.h"
#include "platform/testing/RecordingShell.h"
#include "support/TempMachine.h"

namespace fs = std::filesystem;

// A result above 32 counts as opened, as with ShellExecute. The scheme is compared without regard
// to case, and shell characters inside an address pass through. Other schemes, bare paths, an
// empty host, blanks and line breaks are refused; each refusal writes to the error console and
// reaches no adapter.
TEST(ShellPort, OnlyHttpAndHttpsAddressesReachTheAdapter) {
    struct Case { std::u16string text; bool opened; };
    const Case cases[] = {
        {u"https://www.maker.example/printers", true}, {u"HTTP://maker.example", true},
        {u"http://x.example/?q=$(id);a", true},        {u"file:///etc/passwd", false},
        {u"/usr/bin/xterm", false},                    {u"xterm", false},
        {u"javascript:alert(1)", false},               {u"ftp://maker.example", false},
        {u"", false},                                  {u"https://", false},
        {u"https://a.example/ -x", false},             {u"https://a.example/\n", false},
    };
    for (const Case& c : cases) {
        CapturedConsole console;
        qmx::RecordingShell shell;
        std::intptr_t result = qmx::openWebAddress(nullptr, c.text);
        EXPECT_EQ(shell.requests.size(), c.opened ? 1u : 0u) << qmx::toUtf8(c.text);
        EXPECT_EQ(result > 32, c.opened);
        EXPECT_EQ(console.err.empty(), c.opened);
    }
}

TEST(ShellPort, XdgOpenGetsTheAddressAsOneArgument) {
    TempMachine machine;
    fs::path bin = machine.root() / "bin", record = machine.root() / "args.txt";
    // The fake xdg-open writes each argument in brackets to a .part file, then renames it. That
    // way the poll below never reads a half-written record. Its folder goes first on PATH.
    writeText(bin / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >'" + record.string() +
                                    ".part'\nmv '" + record.string() + ".part' '" + record.string() + "'\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

    qmx::XdgOpenShell shell;
    CapturedConsole console;
    // A target that is not a web address, and any verb other than open, get SE_ERR_ACCESSDENIED.
    // The third address holds syntax that would run commands if a shell read it.
    EXPECT_EQ(shell.shellExecute(nullptr, u"open", u"/bin/sh", u"", u"", 5), qmx::SE_ERR_ACCESSDENIED);
    EXPECT_EQ(shell.shellExecute(nullptr, u"edit", u"https://a.example/", u"", u"", 5), qmx::SE_ERR_ACCESSDENIED);
    EXPECT_GT(shell.shellExecute(nullptr, u"open", u"https://a.example/?q=$(id>x);'b'&c=`id`", u"", u"", 5), 32);
    setenv("PATH", path.c_str(), 1);

    // xdg-open may finish after shellExecute returns, so this waits up to 5 seconds (500 × 10 ms)
    // for the record.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readText(record), "[https://a.example/?q=$(id>x);'b'&c=`id`]\n");
    // One bracketed line means one argument, and the absent file x shows $(id>x) was never run.
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}
