#pragma once
// The calls of a printer maker's bidirectional status library, as the ink monitor makes them: one
// exported entry completes a record with a table of functions. Shared by the monitor and by the
// stand-in status library that this suite builds.
//
// A failed bidiGetData tells more in the calling thread's errno: 102 means the data is there all
// the same, 101 that the printer is offline or in error and there is no cached data.
#include <cstdint>

// The entry's name, exported with C linkage.
inline constexpr const char* bidiEntryName = "RicohInitializeBidiApi2W";
// The version that the caller asks for in the record's second field.
inline constexpr std::uint32_t bidiApiVersion = 0x301;

inline constexpr int bidiDataAvailable = 102;
inline constexpr int bidiNoCache = 101;

// Request masks.
inline constexpr std::uint32_t bidiModelRequest = 0x400;
inline constexpr std::uint32_t bidiStateRequest = 0xA0418;
inline constexpr std::uint32_t bidiSuppliesRequest = 0xC00400;

// Item numbers of the data blocks.
inline constexpr std::uint32_t bidiStatusItem = 6, bidiTrayItem = 1, bidiPaperItem = 20, bidiRestItem = 22;
inline constexpr std::uint32_t bidiCounterIdItem = 16, bidiCounterItem = 50, bidiSupplyIdItem = 17,
                               bidiQuantityItem = 60;

// In a block of the state request: non-zero bytes when the printer is online and in error.
inline constexpr std::size_t bidiOnlineByte = 46, bidiErrorByte = 47;

extern "C" {
// Position 0: non-zero on success.
using BidiOpen = int (*)(const char16_t* printerName, void** connection, std::uint32_t* reserved);
// Position 1.
using BidiClose = void (*)(void* connection);
// Position 2: replaces *block with a new block of the library's; non-zero on success.
using BidiGetData = int (*)(void* connection, void** block, std::uint32_t mask, std::uint32_t* reserved);
// Position 4: the model name into a buffer of `size` narrow characters.
using BidiGetModelName = int (*)(void* connection, void* block, char* buffer, std::uint32_t size);
// Position 6: the entries of an item into `buffer` (none: only *needed is set, in bytes); answers
// the number of 32-bit entries written.
using BidiGetItems = std::int32_t (*)(void* block, std::uint32_t item, void* buffer, std::uint32_t bufferSize,
                                      std::uint32_t* needed);

// The record that the caller zero-fills, gives the version and hands to the entry.
struct BidiApiRecord {
    std::uint32_t size;
    std::uint32_t version;
    void* functions[8];
};

using BidiInitialize = int (*)(BidiApiRecord* record);
}
