#pragma once
// Which key of the English keyboard picture types each printable ASCII character, and
// which Shift key goes with it.
#include <array>
#include <cstdint>
#include <string_view>

namespace zobu {

enum ShiftKind : std::int32_t {
    kNoShift = 0,
    kLeftShift = 1,   // record 48: with keys of the right hand
    kRightShift = 2,  // record 49: with keys of the left hand
};

struct CharKey {
    std::int32_t key = -1;    // key rectangle record 0..47, -1 = no key
    std::int32_t shift = -1;  // ShiftKind, -1 = no key
    bool operator==(const CharKey&) const = default;
};

// Entry i belongs to character code 32 + i.
extern const std::array<CharKey, 95> CharKeyTable;

// The key of the first byte of text; (-1, -1) for an empty text or a byte outside 32..126.
CharKey LookupKey(std::string_view text);

} // namespace zobu
