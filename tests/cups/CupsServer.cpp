/*
 * Starts a private cupsd for tests and drives it. The constructor checks that the programs, root
 * rights and group lp are there, builds a temporary tree of configuration, spool, cache, state,
 * log and program folders plus a job folder open to all, writes two configuration files that point
 * cupsd at that tree and at a free loopback port, starts it and polls until it accepts
 * connections; any failure stops there and leaves the reason in unavailable_. Queues are added by
 * running lpadmin, while state reasons and pausing go as IPP requests over a fresh HTTP connection
 * each time. Once the server answers, CUPS_SERVER and the library's server setting point this
 * process at it; stop ends the process, and the destructor also deletes the tree.
 */
#include "CupsServer.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <grp.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include "support/ServerProcess.h"
#include "support/TestValues.h"

// Passed to posix_spawn so that spawned programs inherit this process's environment as it is at
// the moment of the call.
extern char** environ;

namespace fs = std::filesystem;

using qmx::test::loopback;

namespace {

// Absolute paths, because run spawns with posix_spawn, which does no PATH search.
const char* const daemonProgram = "/usr/sbin/cupsd";
const char* const adminProgram = "/usr/sbin/lpadmin";
const fs::path cupsPrograms = "/usr/lib/cups";

bool answers(std::uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback(port);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// Truncates any existing file; the stream is a temporary, so it is flushed and closed before the
// function returns.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs a program to its end; its exit code, or -1.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // Retries only when a signal interrupts the wait; a child killed by a signal makes the result
    // -1, just as a failed spawn does.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The directories cupsd's jobs run as group lp in: root-owned, group lp, with the given mode.
void makeFolder(const fs::path& path, mode_t mode, gid_t group) {
    fs::create_directories(path);
    // When chown fails, chmod is skipped and the folder keeps the mode it was created with.
    if (::chown(path.c_str(), 0, group) != 0) return;
    ::chmod(path.c_str(), mode);
}

// A PostScript printer description with the given model name: its nickname becomes the queue's
// printer-make-and-model. Raw documents pass it by unchanged.
std::string printerDescription(const std::string& model) {
    // Sizes are in PostScript points: 595 by 842 is A4. The model name appears in three keywords,
    // and NickName is the one that becomes the queue's make and model.
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"QMX4TEST.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n"
           "*ModelName: \"" + model + "\"\n*ShortNickName: \"" + model + "\"\n*NickName: \"" + model + "\"\n"
           "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n"
           "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
           "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: A4\n"
           "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
           "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n"
           "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n";
}

// Sends an administrative request about `queue` to the server at `address`, with printer-state-reasons
// when given; whether it succeeded.
bool administer(const std::string& address, ipp_op_t operation, const std::string& queue,
                const std::vector<std::string>& reasons = {}) {
    const std::size_t colon = address.rfind(':');
    // Plain IPv4 without encryption, blocking, with a connect timeout of 10000 ms; a null result
    // means the server could not be reached.
    http_t* http = httpConnect2(address.substr(0, colon).c_str(), std::stoi(address.substr(colon + 1)), nullptr, AF_INET,
                                HTTP_ENCRYPTION_NEVER, 1, 10000, nullptr);
    if (!http) return false;
    ipp_t* request = ippNewRequest(operation);
    const std::string uri = "ipp://localhost/printers/" + queue;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
    // Without reasons the request carries only the printer URI and the user, which is all
    // Pause-Printer needs.
    if (!reasons.empty()) {
        std::vector<const char*> values;
        for (const std::string& r : reasons) values.push_back(r.c_str());
        ippAddStrings(request, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", static_cast<int>(values.size()),
                      nullptr, values.data());
    }
    // cupsDoRequest consumes the request, and the response is freed here unread; the outcome is
    // taken from cupsLastError instead.
    ippDelete(cupsDoRequest(http, request, "/admin/"));
    // Every successful-ok status, from plain OK up to OK_CONFLICTING, counts as success.
    const bool ok = cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    if (!ok) std::fprintf(stderr, "cupsd refused: %s\n", cupsLastErrorString());
    httpClose(http);
    return ok;
}

}  // namespace

std::uint16_t freeTcpPort() {
    // Binding to port 0 lets the kernel choose a free port, and getsockname reads back which one
    // it chose. Once the socket is closed, another process can take the port before cupsd binds
    // it.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback(0);
    socklen_t size = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    ::close(fd);
    return ntohs(a.sin_port);
}

CupsServer::CupsServer() {
    // Uses the socket backend in the enabled backends folder when it is there, else the one among
    // the available backends.
    const fs::path socketBackend = fs::exists(cupsPrograms / "backend/socket") ? cupsPrograms / "backend/socket"
                                                                               : cupsPrograms / "backend-available/socket";
    // Each check that fails leaves pid_ at -1 and root_ empty, so the destructor has nothing to
    // stop and nothing to delete.
    if (::access(daemonProgram, X_OK) != 0 || ::access(adminProgram, X_OK) != 0 || !fs::exists(socketBackend)) {
        unavailable_ = "cupsd, lpadmin or the socket backend is not installed (Debian packages cups, cups-daemon)";
        return;
    }
    // cupsd refuses to run jobs as root, and only root can make it run them as another user.
    const group* lp = ::getgrnam("lp");
    if (::geteuid() != 0 || !lp) {
        unavailable_ = "a cupsd of the test's own needs a root test process and the group lp";
        return;
    }
    char templ[] = "/tmp/qmx4-cupsd-XXXXXX";
    if (!::mkdtemp(templ)) {
        unavailable_ = "no temporary folder";
        return;
    }
    root_ = templ;
    ::chmod(root_.c_str(), 0755);
    const gid_t gid = lp->gr_gid;
    makeFolder(root_ / "conf", 0755, gid);
    makeFolder(root_ / "conf/ppd", 0755, gid);
    makeFolder(root_ / "spool", 0710, gid);
    // The sticky bit with full group rights: members of lp may create files in spool/tmp, but only
    // the owner of a file can delete it.
    makeFolder(root_ / "spool/tmp", 01770, gid);
    makeFolder(root_ / "cache", 0770, gid);
    makeFolder(root_ / "state", 0755, gid);
    makeFolder(root_ / "log", 0755, 0);
    // The server's programs, with the one backend the tests' queues use (a system may have it
    // disabled among its available backends).
    makeFolder(root_ / "bin/backend", 0755, 0);
    // Links every program folder except backend, so that cupsd sees only the socket backend and
    // any added by installBackend.
    for (const fs::directory_entry& e : fs::directory_iterator(cupsPrograms))
        if (e.path().filename() != "backend") fs::create_symlink(e.path(), root_ / "bin" / e.path().filename());
    fs::create_symlink(socketBackend, root_ / "bin/backend/socket");
    // Mode 01777 lets backends running as lp write their output here, while the sticky bit keeps
    // them from deleting one another's files.
    fs::create_directories(root_ / "jobs");
    ::chmod((root_ / "jobs").c_str(), 01777);

    // Has to come before the configuration is written, because address() builds on port_.
    port_ = freeTcpPort();
    const std::string r = root_.string();
    writeFile(root_ / "cups-files.conf",
              "User lp\nGroup lp\nSystemGroup root\nServerRoot " + r + "/conf\nRequestRoot " + r + "/spool\nTempDir " + r +
                  "/spool/tmp\nCacheDir " + r + "/cache\nStateDir " + r + "/state\nServerBin " + r +
                  "/bin\nDataDir /usr/share/cups\nDocumentRoot /usr/share/cups/doc-root\nAccessLog " + r +
                  "/log/access_log\nErrorLog " + r + "/log/error_log\nPageLog " + r + "/log/page_log\nPrintcap " + r +
                  "/printcap\nServerKeychain " + r + "/conf/ssl\nCreateSelfSignedCerts no\nFileDevice No\n");
    writeFile(root_ / "cupsd.conf", "LogLevel warn\nListen " + address() +
                                        "\nBrowsing No\nWebInterface No\nDefaultAuthType None\nDefaultEncryption Never\n"
                                        "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
                                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Deny from all\n"
                                        "    Allow from 127.0.0.1\n  </Limit>\n</Policy>\n");
    // -f keeps cupsd in the foreground, so pid_ is the daemon itself; -c and -s name the two
    // configuration files just written.
    pid_ = qmx::test::startServer({daemonProgram, "-f", "-c", r + "/cupsd.conf", "-s", r + "/cups-files.conf"});
    if (pid_ < 0) {
        unavailable_ = "cupsd cannot be started";
        return;
    }
    // Polls for up to 500 times 20 ms, about ten seconds, and stops early when the daemon has
    // already exited; that exit is reaped here and marked by pid_ = -1.
    for (int i = 0; i < 500 && !answers(port_); ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The error log tells why cupsd did not start, so it becomes part of the reason in
    // unavailable_.
    if (pid_ < 0 || !answers(port_)) {
        std::ostringstream log;
        log << std::ifstream(root_ / "log/error_log").rdbuf();
        unavailable_ = "cupsd did not start listening on " + address() + ": " + log.str();
        return;
    }
    // This process (each thread reads it afresh) and the programs it starts use this server.
    ::setenv("CUPS_SERVER", address().c_str(), 1);
    // Passing null makes the library drop its stored server and take it again from CUPS_SERVER.
    cupsSetServer(nullptr);
}

// stop runs first so that cupsd no longer writes into the tree while it is being deleted.
CupsServer::~CupsServer() {
    stop();
    if (!root_.empty()) {
        std::error_code ec;
        // The error_code overload reports failure through ec instead of throwing, which a
        // destructor must not do.
        fs::remove_all(root_, ec);
    }
}

void CupsServer::stop() {
    // cupsd may take its time to save its state on the way out (up to half a minute after a printer
    // change); nothing of it is kept, so after a short grace it is ended outright.
    qmx::test::stopServer(pid_);
    // After this, pid_ is -1, the same value the constructor leaves when no server started.
    pid_ = -1;
}

// The description file is written into root_, outside conf, and named after the queue.
bool CupsServer::addQueue(const std::string& name, const std::string& deviceUri, const std::string& makeAndModel) {
    std::vector<std::string> args = {adminProgram, "-h", address(), "-p", name, "-v", deviceUri};
    if (!makeAndModel.empty()) {
        const fs::path ppd = root_ / (name + ".ppd");
        writeFile(ppd, printerDescription(makeAndModel));
        args.insert(args.end(), {"-P", ppd.string()});
    }
    // Given after -p, -E makes the queue enabled and accepting jobs.
    args.push_back("-E");
    return run(args) == 0;
}

std::string CupsServer::log() const {
    std::ostringstream text;
    // Reads the whole error log as it stands at this moment.
    text << std::ifstream(root_ / "log/error_log").rdbuf();
    return text.str();
}

bool CupsServer::installBackend(const std::string& name, const std::string& script) {
    const fs::path path = root_ / "bin/backend" / name;
    writeFile(path, script);
    // Mode 0755 lets cupsd run the script as lp; the result reflects only whether chmod succeeded.
    return ::chmod(path.c_str(), 0755) == 0;
}

bool CupsServer::setReasons(const std::string& name, const std::vector<std::string>& reasons) {
    // CUPS-Add-Modify-Printer on an existing queue: only the printer-state-reasons sent in the
    // printer group change.
    return administer(address(), IPP_OP_CUPS_ADD_MODIFY_PRINTER, name, reasons);
}

// IPP Pause-Printer: the queue keeps accepting jobs but does not print them.
bool CupsServer::pause(const std::string& name) { return administer(address(), IPP_OP_PAUSE_PRINTER, name); }
