#pragma once
// The 25 Wubi letter keys, numbered by stroke zone (1..5) and position in the zone
// (1..5), and the four-digit root codes that name glyphs of the root font.
#include <string>
#include <string_view>

namespace zobu {

// Key letters in KeyIndex order (zone 1 position 1 first).
inline constexpr std::string_view WubiKeys = "gfdsahjklmtrewqyuiopnbvcx";
inline constexpr int kWubiKeyCount = 25;
inline constexpr int kMaxRootsPerKey = 12;

// (zone - 1) * 5 + (position - 1) for zone and position 1..5; -1 otherwise.
int KeyIndex(int zone, int position);

// The lower-case letter of a key index 0..24; '\0' for any other index.
char KeyLetter(int keyIndex);

// "ZPNN": zone digit, position digit, root number as two digits (00 names the
// last-stroke identification mark of a character). Each value is taken modulo its
// digits, so the text always has four digits.
std::string RootCode(int zone, int position, int root);

} // namespace zobu
