/*
 * Runs the file port that the program reaches through FilesPort::current() against a TempMachine,
 * whose root holds the folders the port names, such as ProgramData and Windows/System32. Paths go
 * to the port as UTF-16 through m.path or wide, and results are checked with std::filesystem and
 * the narrow readText and writeText helpers. The tests cover listing by pattern, whole-file and
 * new-file writes, temporary names, reads limited to regular files, a blocking lock, and output
 * writes through links, FIFOs and devices. Two POSIX helpers, readOwnFile and rewriteInPlace, are
 * called directly rather than through the port.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/ports/Files.h"
#include "platform/posix/PosixFiles.h"
#include "support/TempMachine.h"

namespace fs = std::filesystem;
using namespace qmx::test;

TEST(Files, KnownFoldersLiveInTheMachine) {
    TempMachine m;
    auto& files = qmx::FilesPort::current();
    EXPECT_EQ(files.knownFolder(qmx::KnownFolder::programData, false), u"");  // not there yet
    // With true the folder is created as well as named, which is why the next line finds a
    // directory that the call with false did not.
    EXPECT_EQ(files.knownFolder(qmx::KnownFolder::programData, true), m.path("ProgramData"));
    EXPECT_TRUE(fs::is_directory(m.root() / "ProgramData"));
    EXPECT_EQ(files.systemDirectory(), m.path("Windows/System32"));
    // The temp and scratch directories come back with a trailing slash, while systemDirectory does
    // not.
    EXPECT_EQ(files.tempDirectory(), m.path("Windows/Temp") + u"/");
    EXPECT_EQ(files.scratchDirectory(), m.path("temp") + u"/");
}

TEST(Files, FindsMatchingFilesInNameOrder) {
    TempMachine m;
    // Each name tests one rule: a and b match, the .bak name runs past the pattern's end, and
    // notes.txt does not match at all.
    for (const char* name : {"b.ovprod.xml", "a.ovprod.xml", "c.ovprod.xml.bak", "notes.txt"})
        writeText(m.root() / "p" / name, "x");
    fs::create_directories(m.root() / "p" / "d.ovprod.xml");  // folders are not files
    auto found = qmx::FilesPort::current().findFiles(m.path("p") + u"/*.ovprod.xml");
    EXPECT_EQ(found.error, 0);
    // b is written before a, yet a is listed first, so names come back sorted rather than in
    // creation order.
    EXPECT_EQ(found.names, (std::vector<std::u16string>{u"a.ovprod.xml", u"b.ovprod.xml"}));

    // A pattern with no match in an existing folder reports ENOENT, while a missing folder only
    // has to give some nonzero error.
    EXPECT_EQ(qmx::FilesPort::current().findFiles(m.path("p") + u"/*.ovlang.xml").error, ENOENT);
    EXPECT_NE(qmx::FilesPort::current().findFiles(m.path("missing") + u"/*").error, 0);
}

TEST(Files, AtomicWriteReplacesWholeFileAndKeepsItsMode) {
    TempMachine m;
    fs::path target = m.root() / "settings.xml";
    auto& files = qmx::FilesPort::current();
    ASSERT_TRUE(files.writeFileAtomic(wide(target), "first"));
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(files.writeFileAtomic(wide(target), "second version"));
    EXPECT_EQ(readText(target), "second version");
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m.root()), fs::directory_iterator()), 1);

    // Both failures give false: a parent folder that does not exist, and a target that is itself a
    // directory.
    EXPECT_FALSE(files.writeFileAtomic(m.path("no/such/folder/x.xml"), "x"));
    EXPECT_FALSE(files.writeFileAtomic(wide(m.root()), "x"));  // a folder is not replaced
}

TEST(Files, TemporaryFilesHaveNamesOfTheirOwn) {
    TempMachine machine;
    qmx::Files& files = qmx::FilesPort::current();
    const std::u16string folder = files.tempDirectory();
    // Both calls pass the same prefix, yet the names must differ. The check below shows that only
    // the first three characters, "PrS", follow the folder, and that the name ends in ".tmp".
    std::u16string a = files.createTempFile(folder, u"PrStatus");
    std::u16string b = files.createTempFile(folder, u"PrStatus");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.substr(0, folder.size() + 3), folder + u"PrS");
    EXPECT_EQ(a.substr(a.size() - 4), u".tmp");
    EXPECT_TRUE(files.fileExists(a));
    EXPECT_TRUE(files.deleteFile(a));
    EXPECT_FALSE(files.fileExists(a));
    // A second delete of the same path gives false, so deleteFile answers whether something was
    // actually removed.
    EXPECT_FALSE(files.deleteFile(a));
    // A folder that does not exist gives an empty name, not an error code.
    EXPECT_TRUE(files.createTempFile(machine.path("missing/"), u"PrS").empty());
}

TEST(Files, ANewFileNeverReplacesWhatHasItsName) {
    TempMachine m;
    auto& files = qmx::FilesPort::current();
    fs::path target = m.root() / "new.xml";
    // writeNewFile returns 0 or an errno value. The second call gets EEXIST and leaves the first
    // content in place.
    EXPECT_EQ(files.writeNewFile(wide(target), "first"), 0);
    EXPECT_EQ(files.writeNewFile(wide(target), "second"), EEXIST);
    EXPECT_EQ(readText(target), "first");

    // A link in the name's place (even one to nowhere) is not written through.
    fs::path outside = m.root() / "outside.txt";
    // The link points at outside.txt, which does not exist, yet the name still counts as taken and
    // nothing is created at the far end.
    fs::create_symlink(outside, m.root() / "link.xml");
    EXPECT_EQ(files.writeNewFile(m.path("link.xml"), "x"), EEXIST);
    EXPECT_FALSE(fs::exists(outside));
    // The two entries are new.xml and link.xml.
    EXPECT_EQ(std::distance(fs::directory_iterator(m.root()), fs::directory_iterator()), 2);  // no sibling left
}

TEST(Files, OnlyRegularFilesAreReadAndNothingWaitsOnAPipe) {
    TempMachine m;
    auto& files = qmx::FilesPort::current();
    writeText(m.root() / "a.xml", "bytes");
    // The FIFO has no writer, so a plain open for reading would block. Both readFile and
    // openRegularFile must refuse it without waiting, or the test hangs.
    ASSERT_EQ(::mkfifo((m.root() / "pipe.xml").c_str(), 0600), 0);
    EXPECT_EQ(files.readFile(m.path("a.xml")), std::optional<std::string>("bytes"));
    // The empty name gives the machine root itself, so this loop covers the FIFO, the missing file
    // and the folder case.
    for (const char* other : {"pipe.xml", "missing.xml", ""}) {  // a FIFO, nothing, a folder
        EXPECT_EQ(files.readFile(m.path(other)), std::nullopt) << other;
        EXPECT_EQ(files.openRegularFile(m.path(other)), nullptr) << other;
    }
    // A file that reports no size still has its data read to the end.
    auto proc = files.openRegularFile(u"/proc/self/cmdline");
    ASSERT_NE(proc, nullptr);
    EXPECT_EQ(proc->reportedSize(), 0);
    char buffer[4096];
    EXPECT_GT(proc->read(buffer, sizeof buffer), 0);
    EXPECT_FALSE(files.readFile(u"/proc/self/cmdline").value_or("").empty());
}

TEST(Files, TheMachinesOwnFilesAreReadWholeUpToTheirLimit) {
    TempMachine m;
    writeText(m.root() / "record.txt", "name=A\n");
    fs::create_symlink(m.root() / "record.txt", m.root() / "link.txt");
    // Some lines of /proc/self/status hold values that change while the process runs, so this text
    // is compared by line names only.
    const std::string procText = readText("/proc/self/status");  // reports no size; read to its end
    const std::string page(4096, 'p'), longer(10000, 'l');          // a short file is read in one go
    writeText(m.root() / "page.txt", page);
    writeText(m.root() / "longer.txt", longer);
    writeText(m.root() / "empty.txt", "");
    ASSERT_EQ(::mkfifo((m.root() / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path file;
        std::size_t limit;
        std::optional<std::string> read;
    };
    // The limit is inclusive. The 7-byte record passes at 7 and fails at 6, the 4096-byte page
    // passes at 4096, and the 10000-byte file fails at 9999. A link, a FIFO and a folder give
    // nullopt whatever the limit.
    const Case cases[] = {
        {m.root() / "record.txt", 100, "name=A\n"},
        {m.root() / "record.txt", 7, "name=A\n"},
        {m.root() / "record.txt", 6, std::nullopt},
        {m.root() / "link.txt", 100, std::nullopt},
        {"/proc/self/status", 1 << 20, procText},
        {"/proc/self/status", 16, std::nullopt},
        {m.root() / "page.txt", 4096, page},
        {m.root() / "longer.txt", 1 << 20, longer},
        {m.root() / "longer.txt", 9999, std::nullopt},
        {m.root() / "empty.txt", 100, ""},
        {m.root() / "pipe", 100, std::nullopt},
        {m.root(), 100, std::nullopt},
    };
    // The status of this process changes as it runs; the names of its lines stay.
    auto names = [](const std::string& text) {
        std::string kept, line;
        // Only the text before each colon is kept, so "VmRSS: 1234 kB" becomes "VmRSS;" and values
        // that changed between the two reads do not fail the comparison.
        for (std::istringstream lines(text); std::getline(lines, line);) kept += line.substr(0, line.find(':')) + ";";
        return kept;
    };
    for (const Case& c : cases) {
        auto read = qmx::posix::readOwnFile(c.file, c.limit);
        // Presence is asserted first, so the dereference below runs only when both sides hold a
        // value.
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.file << " " << c.limit;
        if (read) {
            EXPECT_EQ(names(*read), names(*c.read)) << c.file;
        }
    }
}

TEST(Files, NamesThatAreNotUtf8AreListedInAVisibleEscapedForm) {
    TempMachine m;
    // The first name holds a lone byte that is not valid UTF-8. It is listed as the six visible
    // characters \xE9, while the second, valid name decodes to U+00E9. The escaped form sorts
    // first.
    writeText(m.root() / "p" / "caf\xe9.xml", "latin-1 name");
    writeText(m.root() / "p" / "caf\xc3\xa9.xml", "UTF-8 name");
    auto found = qmx::FilesPort::current().findFiles(m.path("p") + u"/*.xml");
    EXPECT_EQ(found.names, (std::vector<std::u16string>{u"caf\\xE9.xml", u"caf\u00e9.xml"}));
}

TEST(Files, ALockIsHeldUntilItEnds) {
    TempMachine m;
    auto& files = qmx::FilesPort::current();
    std::u16string file = m.path("preset.xml");
    std::atomic<bool> second{false};
    std::thread other;
    {
        // While this lock is alive, the other thread's lockFile call blocks instead of returning
        // null.
        auto lock = files.lockFile(file);
        ASSERT_NE(lock, nullptr);
        other = std::thread([&] {
            auto mine = files.lockFile(file);
            second = mine != nullptr;
        });
        // The 100 ms pause gives the thread time to reach lockFile. A false result then shows that
        // it is waiting, not that it failed.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(second);  // still waiting
    }
    // Leaving the block destroyed the lock, which lets the thread's call return a lock of its own.
    other.join();
    EXPECT_TRUE(second);
    // A lock in a folder that does not exist fails at once with null instead of waiting.
    EXPECT_EQ(files.lockFile(m.path("no/such/folder/x")), nullptr);
}

// The in-place write of a shared file in another user's folder: a write that fails (here, past the
// largest file the process may write) leaves the old content, never a file cut short.
TEST(Files, AnInPlaceWriteThatFailsPutsTheOldContentBack) {
    TempMachine m;
    fs::path target = m.root() / "ovsettings.xml";
    const std::string old(3000, 'o');
    writeText(target, old);
    // A shorter new content must cut the file down, so no 'o' from the 3000-byte old text is left
    // behind.
    ASSERT_TRUE(qmx::posix::rewriteInPlace(target.string(), "short"));
    EXPECT_EQ(readText(target), "short");
    writeText(target, old);

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring it makes
    // the oversized write fail with an error instead.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // The limit of 4096 lies above the 3000-byte old content and below the 10000-byte new one, so
    // the new write fails while putting the old content back still fits.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = qmx::posix::rewriteInPlace(target.string(), std::string(10000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(readText(target), old);
}

TEST(Files, OutputFilesFollowLinksAndAreNeverPutInTheirPlace) {
    TempMachine m;
    auto& files = qmx::FilesPort::current();
    // A link to a file: the file gets the bytes, the link stays a link.
    writeText(m.root() / "real.ase", "old");
    // The link target is relative and resolves against the link's own folder.
    fs::create_symlink("real.ase", m.root() / "link.ase");
    ASSERT_EQ(files.writeOutputFile(m.path("link.ase"), "new"), 0);
    EXPECT_TRUE(fs::is_symlink(m.root() / "link.ase"));
    EXPECT_EQ(readText(m.root() / "real.ase"), "new");
    // A link to nothing yet: what it names is made.
    fs::create_symlink(m.root() / "made.ase", m.root() / "dangling.ase");
    ASSERT_EQ(files.writeOutputFile(m.path("dangling.ase"), "made"), 0);
    EXPECT_TRUE(fs::is_symlink(m.root() / "dangling.ase"));
    EXPECT_EQ(readText(m.root() / "made.ase"), "made");

    // Failures come back as errno values: EISDIR for a folder, and ENOENT when the parent folder
    // is missing.
    EXPECT_EQ(files.writeOutputFile(wide(m.root()), "x"), EISDIR);
    EXPECT_EQ(files.writeOutputFile(m.path("missing/x.ase"), "x"), ENOENT);
}

TEST(Files, AnOutputFifoIsWrittenIntoOnlyWhileItsReaderWaits) {
    TempMachine m;
    auto& files = qmx::FilesPort::current();
    const fs::path fifo = m.root() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, m.root() / "pipe-link");

    // Nobody reads: refused at once, never waited on.
    EXPECT_EQ(files.writeOutputFile(m.path("pipe-link"), "swatches"), ENXIO);
    EXPECT_TRUE(fs::is_fifo(fifo));

    std::string received;
    std::thread reader([&] { received = readText(fifo); });
    // The reader opens the FIFO in its own time: try until it does.
    int written = ENXIO;
    // Up to 500 tries, 10 ms apart, give the reader about five seconds to open the FIFO.
    for (int i = 0; i < 500 && written == ENXIO; ++i) {
        written = files.writeOutputFile(m.path("pipe-link"), "swatches");
        if (written == ENXIO) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    EXPECT_EQ(written, 0);
    EXPECT_EQ(received, "swatches");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(m.root() / "pipe-link"));
    // The two entries are pipe and pipe-link.
    EXPECT_EQ(std::distance(fs::directory_iterator(m.root()), fs::directory_iterator()), 2);  // no temporary file left
}

TEST(Files, AnOutputDeviceIsWrittenIntoAndStaysADevice) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    TempMachine m;
    auto& files = qmx::FilesPort::current();
    // Nodes of our own with the numbers of the null and full devices: the system's /dev is never touched.
    const fs::path null = m.root() / "null", full = m.root() / "full";
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    // The node is opened once first. If that fails, the folder's mount refuses device nodes, and
    // the test is skipped rather than failed.
    if (!qmx::posix::UniqueFd(::open(null.c_str(), O_WRONLY)))
        GTEST_SKIP() << "the temporary folder does not allow devices (mounted nodev)";
    fs::create_symlink(null, m.root() / "null-link");

    EXPECT_EQ(files.writeOutputFile(m.path("null"), "swatches"), 0);
    EXPECT_EQ(files.writeOutputFile(m.path("null-link"), "swatches"), 0);
    // Every write to the full device fails with ENOSPC, and that code is returned as the result.
    EXPECT_EQ(files.writeOutputFile(m.path("full"), "swatches"), ENOSPC);
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_TRUE(fs::is_symlink(m.root() / "null-link"));
}
