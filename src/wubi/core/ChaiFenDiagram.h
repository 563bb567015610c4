#pragma once
// What the decomposition window draws: the hint records cut into words and codes, the
// root glyphs of a character's short and full code, and the roots of a word's code.
// Glyph rows hold up to four 17 x 17 cells, slot s at x = 10 + 24 s, y = 1.
#include "platform/core/ReadOnlyFile.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

inline constexpr int kDiagramRecords = 5;
inline constexpr int kDiagramSlots = 4;
inline constexpr int kDiagramSlotY = 1;
constexpr int DiagramSlotX(int slot) { return 10 + 24 * slot; }

// One hint record cut into its word and its code, code page 936 bytes, with the
// spaces and control bytes around each removed.
struct DiagramEntry {
    std::string word;
    std::string code;
    bool operator==(const DiagramEntry&) const = default;
};

// The five hint records of the Chinese page (slot 1 the character at the caret, slots
// 2..5 words starting there) as entries: empty records drop out and the others move
// to the front. A record that is not exactly one code record long (20 bytes), or whose
// word field is blank, counts as empty, so a damaged one cannot shift its neighbours.
std::array<DiagramEntry, kDiagramRecords> CutRecords(const std::array<std::string, kDiagramRecords>& records);

// One glyph of a row: its slot 0..3 and the RootCode that names it in the root font.
struct GlyphSlot {
    int slot = 0;
    std::string rootCode;
    bool operator==(const GlyphSlot&) const = default;
};

// The diagram of a single character.
struct CharacterDiagram {
    bool found = false;                // the character is in the decomposition table
    std::vector<GlyphSlot> shortRow;   // the roots the short code uses
    std::vector<GlyphSlot> fullRow;    // every used reference, the identification mark too
    std::string fullLetters;           // lower-case key letters of fullRow
    // One of the five basic strokes: a box over slot 2 of the short row and over slots
    // 2 and 3 of the full row, which holds "ＬＬ"; the short row's box holds "L" unless
    // the stroke is 一.
    bool basicStroke = false;
    bool strokeLetter = false;
};

// The diagram of entry's character (its word field) from the decomposition table;
// entry's code is the short code, whose length says how many roots the short row shows.
CharacterDiagram DiagramOfCharacter(const ReadOnlyFile& roots, const DiagramEntry& entry);

// The glyphs of a word's code: characters 1 and 2 with two roots each for a word of two,
// the first roots of characters 1, 2 and both roots of character 3 for three, and the
// first roots of characters 1, 2, 3 and the last for four or more. A character missing
// from the table, and an empty reference, leave their slots empty.
std::vector<GlyphSlot> DiagramOfWord(const ReadOnlyFile& roots, std::string_view word);

} // namespace zobu
