#pragma once
// The fewest keys a text needs with the code table ZOBU.FSW (理论码长): the cheapest
// way to cut the text into table entries, characters and words, each typed with its
// code. The input method installed from the same table commits a code of four keys by
// itself and a shorter one with a commit key (space, a number or Enter), so an entry
// costs its code's length plus one below four. Punctuation, letters, digits and
// characters that no entry of the table starts with cost one key each.
#include "platform/core/ReadOnlyFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace zobu {

inline constexpr int kAutoCommitLength = 4;
// The longest word of the table, in characters.
inline constexpr int kLongestWord = 8;

// Keys to type an entry of this code: the code, and a commit key when it is short.
int KeysForCode(std::string_view code);

// One step of the cheapest way: a table entry, or one character without a code.
struct KeyStep {
    std::string text;   // code page 936 bytes
    std::string code;   // ASCII letters; empty for a character without a code
    int keys = 0;
    int characters = 0; // characters of text
};

struct KeyPlan {
    std::vector<KeyStep> steps;
    int keys = 0;
    int characters = 0;
    int uncoded = 0;    // double-byte characters, not punctuation or symbols, the table has no code for

    // Keys per character (码长); 0 for an empty text.
    double KeysPerCharacter() const { return characters ? double(keys) / characters : 0.0; }
};

// The cheapest way through text (code page 936 bytes). Of ways of equal keys, the one
// of fewer steps (longer words); then the one whose first step is longer. A lead byte
// without a second byte at the end counts as one character of one key.
KeyPlan FewestKeys(const ReadOnlyFile& table, std::string_view text);

} // namespace zobu
