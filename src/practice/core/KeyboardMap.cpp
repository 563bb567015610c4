/*
 * Maps a printable ASCII character to the key that types it and the Shift key it needs. The key
 * list is written by key and turned at compile time into a table indexed by character, so
 * LookupKey needs a range check and one array access.
 */
#include "practice/core/KeyboardMap.h"

namespace zobu {
namespace {

// The keys in record order: the unshifted character, the shifted one and the Shift key
// it needs (that of the other hand). The space bar has no shifted character.
struct KeyCaps {
    char plain;
    char shifted;
    ShiftKind shift;
};

// A key's place in this list is its index in the result and its record number in the key rectangle
// file, so the order must not change.
constexpr KeyCaps kKeys[] = {
    {'`', '~', kRightShift}, {'1', '!', kRightShift}, {'2', '@', kRightShift}, {'3', '#', kRightShift},
    {'4', '$', kRightShift}, {'5', '%', kRightShift}, {'6', '^', kLeftShift},  {'7', '&', kLeftShift},
    {'8', '*', kLeftShift},  {'9', '(', kLeftShift},  {'0', ')', kLeftShift},  {'-', '_', kLeftShift},
    {'=', '+', kLeftShift},  {'q', 'Q', kRightShift}, {'w', 'W', kRightShift}, {'e', 'E', kRightShift},
    {'r', 'R', kRightShift}, {'t', 'T', kRightShift}, {'y', 'Y', kLeftShift},  {'u', 'U', kLeftShift},
    {'i', 'I', kLeftShift},  {'o', 'O', kLeftShift},  {'p', 'P', kLeftShift},  {'[', '{', kLeftShift},
    {']', '}', kLeftShift},  {'\\', '|', kLeftShift}, {'a', 'A', kRightShift}, {'s', 'S', kRightShift},
    {'d', 'D', kRightShift}, {'f', 'F', kRightShift}, {'g', 'G', kRightShift}, {'h', 'H', kLeftShift},
    {'j', 'J', kLeftShift},  {'k', 'K', kLeftShift},  {'l', 'L', kLeftShift},  {';', ':', kLeftShift},
    {'\'', '"', kLeftShift}, {'z', 'Z', kRightShift}, {'x', 'X', kRightShift}, {'c', 'C', kRightShift},
    {'v', 'V', kRightShift}, {'b', 'B', kRightShift}, {'n', 'N', kLeftShift},  {'m', 'M', kLeftShift},
    {',', '<', kLeftShift},  {'.', '>', kLeftShift},  {'/', '?', kLeftShift},  {' ', '\0', kNoShift},
};

constexpr std::array<CharKey, 95> BuildCharKeyTable()
{
    std::array<CharKey, 95> table{};
    for (int k = 0; k < static_cast<int>(std::size(kKeys)); ++k) {
        // Codes 32..126 fill slots 0..94. The key at index 26 sets slot 65 for 'a' without Shift
        // and slot 33 for 'A' with the right Shift.
        table[static_cast<std::size_t>(kKeys[k].plain - 32)] = {k, kNoShift};
        if (kKeys[k].shifted != '\0')
            table[static_cast<std::size_t>(kKeys[k].shifted - 32)] = {k, kKeys[k].shift};
    }
    return table;
}

} // namespace

const std::array<CharKey, 95> CharKeyTable = BuildCharKeyTable();

CharKey LookupKey(std::string_view text)
{
    if (text.empty())
        return {};
    const auto c = static_cast<unsigned char>(text.front());
    // Only the first byte is looked at; control characters and bytes from 127 up, such as those of
    // Chinese text, give the default CharKey, as empty text does.
    if (c < 32 || c > 126)
        return {};
    return CharKeyTable[c - 32];
}

} // namespace zobu
