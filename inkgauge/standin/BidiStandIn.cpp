// The stand-in status library: a shared object with the entry and the function table of a printer
// maker's bidirectional status library, answering for the printers of the embedded machine from
// their description files (StandInDescription.h). Tests and the demo load it as a product's status
// library; any product may name it.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BidiApi.h"
#include "platform/ports/Export.h"
#include "standin/StandInDescription.h"

namespace {

// A data block. The state bytes come first, so the block's address is that of its bytes.
struct Block {
    unsigned char bytes[64] = {};
    std::string model;
    std::map<std::uint32_t, std::vector<std::uint32_t>> items;
};

// An open printer: its description, read when it was opened, and the blocks handed out since.
struct Connection {
    standin::Description description;
    std::vector<std::unique_ptr<Block>> blocks;

    std::string value(const char* key) const {
        auto it = description.find(key);
        return it == description.end() ? std::string() : it->second;
    }
    std::vector<std::uint32_t> list(const char* key) const { return standin::numbersOf(value(key)); }
};

// The block a request answers with; a failing request still fills it, as the library keeps data.
std::unique_ptr<Block> blockFor(const Connection& c, std::uint32_t mask) {
    auto block = std::make_unique<Block>();
    if (mask == bidiModelRequest) block->model = c.value("model");
    if (mask == bidiStateRequest) {
        block->bytes[bidiOnlineByte] = c.value("online") == "1";
        block->bytes[bidiErrorByte] = c.value("error") == "1";
        block->items[bidiStatusItem] = c.list("status");
        block->items[bidiTrayItem] = c.list("trays");
        block->items[bidiPaperItem] = c.list("papers");
        block->items[bidiRestItem] = c.list("rests");
    }
    if (mask == bidiSuppliesRequest) {
        block->items[bidiCounterIdItem] = c.list("counters");
        block->items[bidiCounterItem] = c.list("counts");
        block->items[bidiSupplyIdItem] = c.list("supplies");
        block->items[bidiQuantityItem] = c.list("quantities");
    }
    return block;
}

int openPrinter(const char16_t* printerName, void** connection, std::uint32_t* reserved) {
    if (!connection) return 0;
    auto description = standin::readDescription(standin::descriptionPath(printerName ? printerName : u""));
    if (!description) {
        errno = ENOENT;
        return 0;
    }
    *connection = new Connection{*description, {}};
    return 1;
}

void closePrinter(void* connection) { delete static_cast<Connection*>(connection); }

int getData(void* connection, void** block, std::uint32_t mask, std::uint32_t* reserved) {
    auto* c = static_cast<Connection*>(connection);
    if (!c || !block) {
        errno = EINVAL;
        return 0;
    }
    c->blocks.push_back(blockFor(*c, mask));
    *block = c->blocks.back().get();
    if (int error = standin::failureOf(c->value("fail"), mask)) {
        errno = error;
        return 0;
    }
    return 1;
}

int getModelName(void* connection, void* block, char* buffer, std::uint32_t size) {
    if (!block || !buffer || size == 0) return 0;
    const std::string& model = static_cast<Block*>(block)->model;
    std::size_t n = std::min<std::size_t>(model.size(), size - 1);
    std::memcpy(buffer, model.data(), n);
    buffer[n] = '\0';
    return 1;
}

std::int32_t getItems(void* block, std::uint32_t item, void* buffer, std::uint32_t bufferSize, std::uint32_t* needed) {
    if (!block) return 0;
    const auto& items = static_cast<Block*>(block)->items;
    auto it = items.find(item);
    std::size_t count = it == items.end() ? 0 : it->second.size();
    if (needed) *needed = static_cast<std::uint32_t>(count * 4);
    if (!buffer || bufferSize < count * 4) return 0;
    if (count) std::memcpy(buffer, it->second.data(), count * 4);
    return static_cast<std::int32_t>(count);
}

// Positions 3 and 5 of the table, which the ink monitor never calls.
int unused() { return 0; }

}  // namespace

extern "C" QMX4_EXPORT int RicohInitializeBidiApi2W(BidiApiRecord* record) {
    if (!record || record->version != bidiApiVersion) return 0;
    record->size = sizeof *record;
    record->functions[0] = reinterpret_cast<void*>(&openPrinter);
    record->functions[1] = reinterpret_cast<void*>(&closePrinter);
    record->functions[2] = reinterpret_cast<void*>(&getData);
    record->functions[3] = reinterpret_cast<void*>(&unused);
    record->functions[4] = reinterpret_cast<void*>(&getModelName);
    record->functions[5] = reinterpret_cast<void*>(&unused);
    record->functions[6] = reinterpret_cast<void*>(&getItems);
    return 1;
}
