#pragma once
// ZOBU.CFT, the decomposition table: 10-byte records with no header, sorted by character.
//   bytes 0..1  one double-byte character, each byte XOR-ed with kTableMask
//   bytes 2..9  four root references of 2 bytes (A, B):
//               A = zone << 4 | position, B = root number (low 4 bits; high 4 bits 0)
// Zone 0 or position 0 is an empty reference; root number 0 names the character's
// last-stroke identification mark (zone = last stroke type, position = structure type).
// References follow the character's code; empty ones come last.
#include "platform/core/ReadOnlyFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

inline constexpr int kRootRecordSize = 10;
inline constexpr std::uint8_t kTableMask = 0x5A;

struct RootRef {
    int zone = 0;      // 1..5, 0 = empty
    int position = 0;  // 1..5, 0 = empty
    int root = 0;      // 1..12, 0 = identification mark
    bool IsEmpty() const { return zone == 0 || position == 0; }
    bool operator==(const RootRef&) const = default;
};
using RootRefs = std::array<RootRef, 4>;

struct RootRecord {
    std::string character;  // two code page 936 bytes
    RootRefs roots;
};

// Reads a reference: the zone is the high half of A as a signed value. A reference whose
// zone, position or root number lies outside 0..5, 0..5, 0..12 is empty (0, 0, 0).
RootRef DecodeRootRef(std::uint8_t a, std::uint8_t b);

// The 10 bytes of a record. Throws ZobuError unless the character is one double-byte
// character and every reference lies in 0..5, 0..5, 0..12.
std::string EncodeRootRecord(const RootRecord& record);

// A whole table: the records sorted by character. Throws ZobuError for a bad record or
// a character that appears twice.
std::string EncodeRootTable(std::vector<RootRecord> records);

// The four references of character, found by binary search on the file; nothing when
// the character is not in the table.
std::optional<RootRefs> LookupRoots(const ReadOnlyFile& table, std::string_view character);

} // namespace zobu
