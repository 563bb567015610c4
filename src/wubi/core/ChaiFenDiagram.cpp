/*
 * Turns hint records and decomposition references into numbered glyph slots. CutRecords yields
 * trimmed entries, the form DiagramOfCharacter takes, while DiagramOfWord needs only the word's
 * bytes. Both look characters up with LookupRoots and build glyphs through SlotOf; a skipped
 * reference leaves a gap, because the others keep their slot numbers.
 */
#include "wubi/core/ChaiFenDiagram.h"

#include "wubi/core/CodeTable.h"
#include "wubi/core/RootTable.h"
#include "wubi/core/WubiKeys.h"

#include <algorithm>
#include <optional>

namespace zobu {
namespace {

// 一 丨 丿 丶 乙 in code page 936; 一 first.
constexpr std::string_view kBasicStrokes[] = {"\xD2\xBB", "\xD8\xAD", "\xD8\xAF", "\xD8\xBC", "\xD2\xD2"};

std::string Trim(std::string_view bytes)
{
    // Where char is signed, lead bytes from 0x81 up would be negative and pass as blank without
    // the cast.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!bytes.empty() && blank(bytes.front()))
        bytes.remove_prefix(1);
    while (!bytes.empty() && blank(bytes.back()))
        bytes.remove_suffix(1);
    return std::string(bytes);
}

GlyphSlot SlotOf(int slot, const RootRef& ref)
{
    return {slot, RootCode(ref.zone, ref.position, ref.root)};
}

} // namespace

std::array<DiagramEntry, kDiagramRecords> CutRecords(const std::array<std::string, kDiagramRecords>& records)
{
    std::array<DiagramEntry, kDiagramRecords> out;
    // Advances only for kept entries: if just records 0 and 2 are usable they land in out[0] and
    // out[1], and the rest stay empty.
    std::size_t next = 0;
    for (const std::string& record : records) {
        if (record.size() != static_cast<std::size_t>(kCodeRecordSize))
            continue;
        const std::string_view r(record);
        DiagramEntry entry{Trim(r.substr(0, kWordFieldSize)), Trim(r.substr(kWordFieldSize))};
        if (!entry.word.empty())
            out[next++] = std::move(entry);
    }
    return out;
}

CharacterDiagram DiagramOfCharacter(const ReadOnlyFile& roots, const DiagramEntry& entry)
{
    CharacterDiagram d;
    const auto refs = LookupRoots(roots, entry.word);
    if (!refs)
        return d;
    d.found = true;
    for (int r = 0; r < static_cast<int>(refs->size()); ++r) {
        const RootRef& ref = (*refs)[static_cast<std::size_t>(r)];
        if (ref.IsEmpty())
            continue;
        // Compares the reference's own position, not the number of glyphs so far: a two-letter
        // code admits references 0 and 1 only, even if one of them is empty.
        if (r < static_cast<int>(entry.code.size()))
            d.shortRow.push_back(SlotOf(r, ref));
        d.fullRow.push_back(SlotOf(r, ref));
        d.fullLetters += KeyLetter(KeyIndex(ref.zone, ref.position));
    }
    const auto* stroke = std::find(std::begin(kBasicStrokes), std::end(kBasicStrokes), entry.word);
    d.basicStroke = stroke != std::end(kBasicStrokes);
    d.strokeLetter = d.basicStroke && stroke != std::begin(kBasicStrokes);
    return d;
}

std::vector<GlyphSlot> DiagramOfWord(const ReadOnlyFile& roots, std::string_view word)
{
    // Two bytes per character, so the word must be wholly double-byte for the offsets below to hit
    // character starts.
    const int length = static_cast<int>(word.size() / 2);
    if (length < 2)
        return {};
    // (character, reference) for each slot, by word length.
    struct Pick {
        int character;
        int reference;
    };
    std::vector<Pick> picks;
    if (length == 2)
        picks = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    else if (length == 3)
        picks = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
    else
        picks = {{0, 0}, {1, 0}, {2, 0}, {length - 1, 0}};

    std::vector<GlyphSlot> out;
    std::vector<std::optional<RootRefs>> looked(static_cast<std::size_t>(length));
    // Kept apart from looked, since a failed lookup also leaves nullopt; without it a missing
    // character would be searched again for its second root.
    std::vector<bool> done(static_cast<std::size_t>(length));
    for (int slot = 0; slot < static_cast<int>(picks.size()); ++slot) {
        const auto [c, r] = picks[static_cast<std::size_t>(slot)];
        const auto ci = static_cast<std::size_t>(c);
        if (!done[ci]) {
            looked[ci] = LookupRoots(roots, word.substr(2 * ci, 2));
            done[ci] = true;
        }
        if (!looked[ci])
            continue;
        const RootRef& ref = (*looked[ci])[static_cast<std::size_t>(r)];
        if (!ref.IsEmpty())
            out.push_back(SlotOf(slot, ref));
    }
    return out;
}

} // namespace zobu
