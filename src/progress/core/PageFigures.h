#pragma once
// What one page or practice adds to the record, from what the pages already keep:
// the statistics as the report shows them, the characters of the Chinese lines with
// their roots, and the lesson group of a lesson kind.
#include "platform/core/ReadOnlyFile.h"
#include "practice/core/LxStat.h"
#include "practice/core/PracticeKeys.h"
#include "progress/core/ProgressRecord.h"

#include <cstdint>
#include <string_view>

namespace zobu {

// The weak-root drill is recorded under a kind of its own, the test under none.
inline constexpr int kWeakRootsKind = 45;
inline constexpr int kTestKind = 0;

// English for kinds 1..4, Chinese for 5..15, roots for the drills 41..45, the test
// for anything else.
PracticeGroup GroupOfKind(int kind);

// The report's figures of stat at seconds; a Chinese page's running sums count bytes
// and are turned into characters first, as the end action does.
PracticeRecord FiguresOf(TLxStat stat, std::uint32_t seconds, bool countsBytes);

// The keys of a Chinese practice into its figures, and the characters and words of its
// pages from item fromItem on (those not yet added) into the tally; returns where the
// next call starts. Items are left out where the keys could not be counted.
std::size_t AddKeyFigures(const PracticeKeys& keys, std::size_t fromItem, PracticeRecord& figures, PageTally& tally);

// Adds the double-byte characters of target that typed reaches, each right when its
// two bytes were typed as they stand (a character is judged on its own, not through
// the mistake before it), and through the decomposition table (when there is
// one) each root of each character with the character's verdict.
void TallyChineseLine(std::string_view typed, std::string_view target, const ReadOnlyFile* decomposition,
                      PageTally& tally);

} // namespace zobu
