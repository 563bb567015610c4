#pragma once
// The root mnemonics, one line per Wubi key: the upper-case key letter, ": " and the
// mnemonic of the key's roots. The drills take the first character as the key letter.
#include <array>
#include <string_view>

namespace zobu {

// UTF-8 texts in KeyIndex order (the order of WubiKeys).
extern const std::array<std::string_view, 25> MnemonicLines;

// The key letter of a mnemonic line: its first character.
inline char MnemonicKey(std::string_view line) { return line.empty() ? '\0' : line.front(); }

} // namespace zobu
