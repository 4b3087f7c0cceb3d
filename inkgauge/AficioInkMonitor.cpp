/*
 * Reads supply levels through a status library loaded from the driver folder on every refresh. The
 * library's entry fills a table of functions, a connection opens the printer, and three requests
 * in a fixed order (model, state, supplies) each replace the connection's data block, from which
 * Items reads numbered lists. The state block gives the online and error bytes plus the status and
 * tray lists. The supplies block gives counters and supply identifiers paired by position with
 * quantities, which levelOf routes into the five level fields. A failing step logs a line, sets
 * the failure text and stops, leaving earlier levels in place.
 */
#include "AficioInkMonitor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "BidiApi.h"
#include "paths/Folders.h"
#include "platform/ports/Diagnostics.h"
#include "platform/ports/DynamicLibrary.h"

namespace {

// Shared by several exits of refreshStatus, so each kind of failure prints the same diagnostic
// line.
const char* const cannotOpen = "error - cannot open.\n";
const char* const cannotGetInformation = "error - cannot get the printer's information.\n";
const char* const noCache = "The printer is offline or error, and no cache information.\n";

// The library's functions that a refresh calls, from the table its entry filled in.
struct BidiFunctions {
    BidiOpen open = nullptr;
    BidiClose close = nullptr;
    BidiGetData getData = nullptr;
    BidiGetModelName getModelName = nullptr;
    BidiGetItems getItems = nullptr;

    // refreshStatus goes on only when all five are set, so no call goes through a slot the entry
    // left empty.
    bool complete() const { return open && close && getData && getModelName && getItems; }
};

// Only a plain file name is taken: the library is loaded as code, so the product file must not
// be able to point anywhere else than into the driver folder.
bool isLibraryFileName(const std::u16string& name) {
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"/\\") == std::u16string::npos &&
           name.find(u'\0') == std::u16string::npos;
}

// Loads the library from the driver folder and has its entry fill in the table; false when the
// library, its entry or one of the functions used is missing.
bool loadBidiFunctions(const std::u16string& libraryName, BidiFunctions& functions) {
    if (!isLibraryFileName(libraryName)) return false;
    qmx::DynamicLibraries& libraries = qmx::DynamicLibrariesPort::current();
    void* library = libraries.loadLibrary(folders::driver() + libraryName);
    auto initialize = reinterpret_cast<BidiInitialize>(libraries.findFunction(library, bidiEntryName));
    if (!initialize) return false;
    BidiApiRecord record;
    // Zero-filling leaves the size and every slot the entry does not set at 0, so an unset slot
    // shows up as null in complete().
    std::memset(&record, 0, sizeof record);
    record.version = bidiApiVersion;
    initialize(&record);
    // Only slots 0, 1, 2, 4 and 6 are taken; the other slots are never read.
    functions.open = reinterpret_cast<BidiOpen>(record.functions[0]);
    functions.close = reinterpret_cast<BidiClose>(record.functions[1]);
    functions.getData = reinterpret_cast<BidiGetData>(record.functions[2]);
    functions.getModelName = reinterpret_cast<BidiGetModelName>(record.functions[4]);
    functions.getItems = reinterpret_cast<BidiGetItems>(record.functions[6]);
    return functions.complete();
}

// Cap on one item's list: 1 << 20 bytes is 262144 four-byte entries.
constexpr std::uint32_t maxItemBytes = 1 << 20;

// The entries of one item of a data block. Entries beyond what the library wrote read as 0, so
// lists of different lengths are never read past their end.
class Items {
public:
    // Two calls: the first, with no buffer, only learns the size in bytes; the second fills a
    // buffer rounded up to whole 32-bit entries. With no block the list stays empty and count() is
    // 0.
    Items(const BidiFunctions& functions, void* block, std::uint32_t item) {
        if (!block) return;
        std::uint32_t needed = 0;
        functions.getItems(block, item, nullptr, 0, &needed);
        if (needed > maxItemBytes) return;  // no list of a printer is that long: read as empty
        // Rounding up: 10 bytes needed gives 3 entries (12 bytes), so a size that is not a
        // multiple of 4 still fits.
        entries_.assign(needed / 4 + (needed % 4 ? 1 : 0), 0);
        std::int32_t written = functions.getItems(block, item, entries_.data(), needed, &needed);
        // A count beyond the entries that fit in the block would only repeat zeros.
        count_ = written < 0 ? 0 : std::min<std::int32_t>(written, static_cast<std::int32_t>(entries_.size()));
    }
    std::int32_t count() const { return count_; }
    // Out-of-range indices, negative ones included, read as 0, which lets the caller walk one list
    // by another list's count.
    std::int32_t operator[](std::int32_t i) const {
        return i >= 0 && static_cast<std::size_t>(i) < entries_.size() ? static_cast<std::int32_t>(entries_[i]) : 0;
    }

private:
    std::vector<std::uint32_t> entries_;
    std::int32_t count_ = 0;
};

// One connection to the printer through the library, closed on every path.
class BidiConnection {
public:
    // functions_ is held by reference, so the table must outlive the connection; in refreshStatus
    // it is declared first and so destroyed last.
    BidiConnection(const BidiFunctions& functions, const std::u16string& printerName) : functions_(functions) {
        std::uint32_t reserved = 0;
        // A failed open leaves the handle null, so isOpen() is false and the destructor skips
        // close.
        if (!functions_.open(printerName.c_str(), &handle_, &reserved)) handle_ = nullptr;
    }
    ~BidiConnection() {
        if (handle_) functions_.close(handle_);
    }
    BidiConnection(const BidiConnection&) = delete;
    BidiConnection& operator=(const BidiConnection&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    // Asks for the data of a request; the last-error value (0 on success).
    int getData(std::uint32_t mask) {
        std::uint32_t reserved = 0;
        // Cleared first so that a failure the library leaves unexplained comes back as -1, apart
        // from its own codes such as bidiNoCache.
        errno = 0;
        // Each call replaces block_, so block() and byteSet() afterwards refer to the latest
        // request's block.
        if (functions_.getData(handle_, &block_, mask, &reserved)) return 0;
        return errno == 0 ? -1 : errno;
    }
    void* block() const { return block_; }
    void* handle() const { return handle_; }
    // A byte of the state request's block, whose layout is the library's (0 when it gave no block).
    bool byteSet(std::size_t offset) const { return block_ && static_cast<const unsigned char*>(block_)[offset] != 0; }

private:
    const BidiFunctions& functions_;
    void* handle_ = nullptr;
    void* block_ = nullptr;
};

}  // namespace

AficioInkMonitor::AficioInkMonitor(std::u16string printer, std::u16string library)
    : InkMonitor(std::move(printer)), bidiLibraryName(std::move(library)) {
    refreshStatus();
}

AficioInkMonitor::~AficioInkMonitor() = default;

bool AficioInkMonitor::refreshStatus() {
    BidiFunctions functions;
    // Both are cleared up front, so a failure reports only its own cause, and getPrinterStatus
    // falls back to "unknown" until a state request succeeds again.
    failure.clear();
    state.clear();
    if (!loadBidiFunctions(bidiLibraryName, functions)) {
        qmx::diagOut(cannotOpen);
        failure = u"the status library \"" + bidiLibraryName + u"\" is missing from the driver folder or incomplete";
        return false;
    }
    BidiConnection printer(functions, printerName);
    if (!printer.isOpen()) {
        qmx::diagOut(cannotOpen);
        failure = u"the status library cannot open the printer";
        return false;
    }

    int error = printer.getData(bidiModelRequest);
    // bidiDataAvailable counts as success: the data is there even though the call reported
    // failure.
    if (error != 0 && error != bidiDataAvailable) {
        qmx::diagOut("error - cannot get the printer's model name information.\n");
        failure = u"the status library gives no model name for the printer";
        return false;
    }
    // The buffer is zero-filled and its last byte is forced to 0 after the call, so the %s below
    // stops inside the 256 bytes whatever the library wrote.
    char model[256] = {};
    functions.getModelName(printer.handle(), printer.block(), model, sizeof model);
    model[sizeof model - 1] = '\0';
    qmx::diagOut("printer model name = [%s]\n", model);

    error = printer.getData(bidiStateRequest);
    // No cached data does not end the refresh yet: the state and status list are still reported,
    // and the failure comes after them.
    bool noCachedData = error == bidiNoCache;
    if (error != 0 && error != bidiDataAvailable && !noCachedData) {
        qmx::diagOut(cannotGetInformation);
        failure = u"the status library gives no state for the printer";
        return false;
    }
    qmx::diagOut("The printer is %s.\n", printer.byteSet(bidiErrorByte) ? "error" : "ready");
    qmx::diagOut("The printer is %s.\n", printer.byteSet(bidiOnlineByte) ? "online" : "offline");
    const bool online = printer.byteSet(bidiOnlineByte), inError = printer.byteSet(bidiErrorByte);
    // Example: online byte set and error byte clear give "online, ready".
    state = std::u16string(online ? u"online" : u"offline") + (inError ? u", error" : u", ready");

    {
        // These lists come from the state block, so they must be read before the supplies request
        // replaces it.
        Items statuses(functions, printer.block(), bidiStatusItem);
        qmx::diagOut("Number of Status = %d\r\n", statuses.count());
        for (std::int32_t i = 0; i < statuses.count(); ++i) qmx::diagOut("  #%02d: wID = %d\n", i, statuses[i]);
    }
    if (noCachedData) {
        qmx::diagOut(noCache);
        failure = u"the status library reports the printer " + state + u", with no levels kept";
        return false;
    }

    {
        Items trays(functions, printer.block(), bidiTrayItem);
        Items papers(functions, printer.block(), bidiPaperItem);
        Items rests(functions, printer.block(), bidiRestItem);
        // The rest list sets the row count; trays and papers shorter than it read 0 past their
        // end.
        qmx::diagOut("Number of TRAY = %d\r\n", rests.count());
        for (std::int32_t i = 0; i < rests.count(); ++i)
            qmx::diagOut("  #%02d: wID = %d, PaperID = %d, RestID = %d\n", i, trays[i], papers[i], rests[i]);
    }

    error = printer.getData(bidiSuppliesRequest);
    if (error == bidiNoCache) {
        qmx::diagOut(noCache);
        failure = u"the status library reports the printer " + state + u", with no levels kept";
        return false;
    }
    if (error != 0 && error != bidiDataAvailable) {
        qmx::diagOut(cannotGetInformation);
        failure = u"the status library gives no supply levels for the printer";
        return false;
    }

    {
        Items counterIds(functions, printer.block(), bidiCounterIdItem);
        Items counters(functions, printer.block(), bidiCounterItem);
        qmx::diagOut("Number of Counter = %d\r\n", counters.count());
        for (std::int32_t i = 0; i < counters.count(); ++i)
            qmx::diagOut("  #%02d:lpCounterID = %d %s, Counter = %d\n", i, counterIds[i],
                         counterIds[i] == 1 ? "TOTAL" : "UNKNOWN", counters[i]);
    }

    // Identifiers and quantities are paired by position; an identifier missing at a position reads
    // 0 and maps to no level.
    Items supplies(functions, printer.block(), bidiSupplyIdItem);
    Items quantities(functions, printer.block(), bidiQuantityItem);
    qmx::diagOut("Number of Quantity = %d\r\n", quantities.count());
    for (std::int32_t i = 0; i < quantities.count(); ++i) {
        const char* name = "UNKNOWN";
        // A repeated identifier keeps its last quantity, and a supply not reported this time keeps
        // the value of an earlier refresh.
        if (std::int32_t* level = levelOf(static_cast<std::uint32_t>(supplies[i]), name)) *level = quantities[i];
        qmx::diagOut("  #%02d:lpSupplyID = %d %s, Quantity = %d\n", i, supplies[i], name, quantities[i]);
    }
    return true;
}

std::int32_t* AficioInkMonitor::levelOf(std::uint32_t supply, const char*& name) {
    // The pointer lets refreshStatus write the quantity in place; null means the entry is only
    // logged.
    switch (supply) {
    case 1: name = "CYAN"; return &cyanLevel;
    case 2: name = "MAGENTA"; return &magentaLevel;
    case 3: name = "YELLOW"; return &yellowLevel;
    case 4: name = "BLACK"; return &blackLevel;
    case 5: name = "WASTE"; return &wasteLevel;
    default: name = "UNKNOWN"; return nullptr;
    }
}

std::int32_t AficioInkMonitor::getInkLevel(std::int32_t index) {
    // Same numbering as levelOf, so index n reads what supply identifier n wrote; levels are 0
    // before any refresh.
    switch (index) {
    case 1: return cyanLevel;
    case 2: return magentaLevel;
    case 3: return yellowLevel;
    case 4: return blackLevel;
    case 5: return wasteLevel;
    default: return -1;
    }
}

std::u16string AficioInkMonitor::getPrinterStatus() { return state.empty() ? InkMonitor::getPrinterStatus() : state; }

// Computed in 64 bits, then narrowed: a waste level of 30 gives 70, and 0 (as before any refresh)
// gives 100.
std::int32_t AficioInkMonitor::getCollectorLevel() { return static_cast<std::int32_t>(100LL - wasteLevel); }
