/*
 * Turns what a practice has gathered into the figures of its PracticeRecord and the per-character
 * and per-root counts of a PageTally. Nothing is kept between calls, so the caller holds the item
 * index that AddKeyFigures returns and hands it to the next call.
 */
#include "progress/core/PageFigures.h"

#include "practice/core/LessonKind.h"

#include "platform/core/Cp936.h"
#include "practice/core/Score.h"
#include "wubi/core/RootTable.h"
#include "wubi/core/WubiKeys.h"

namespace zobu {

PracticeGroup GroupOfKind(int kind)
{
    // A lesson belongs to the group of the page it runs on.
    if (const LessonInfo* lesson = FindLesson(kind))
        return lesson->page == "TabSheet1"   ? PracticeGroup::English
               : lesson->page == "TabSheet3" ? PracticeGroup::Chinese
                                             : PracticeGroup::Roots;
    return kind == kWeakRootsKind ? PracticeGroup::Roots : PracticeGroup::Test;
}

// stat is a copy, so the conversion to characters leaves the caller's running byte sums as they
// were.
PracticeRecord FiguresOf(TLxStat stat, std::uint32_t seconds, bool countsBytes)
{
    if (countsBytes)
        BytesToCharacters(stat);
    PracticeRecord r;
    r.seconds = static_cast<int>(seconds);
    r.typed = stat.Sum;
    r.right = stat.Rno;
    r.wrong = stat.Wno;
    r.speed = stat.AvgNo;
    r.accuracy = stat.RLi;
    return r;
}

std::size_t AddKeyFigures(const PracticeKeys& keys, std::size_t fromItem, PracticeRecord& figures, PageTally& tally)
{
    figures.keysUsed = keys.Keys();
    figures.fewestKeys = keys.Fewest();
    figures.corrections = keys.Corrections();
    figures.keysCounted = keys.Counted();
    const std::vector<ItemKeys>& items = keys.Items();
    // Uncounted items are passed over for good: the returned index already lies behind them, so a
    // later call does not add them.
    if (!keys.Counted())
        return items.size();
    for (std::size_t i = fromItem; i < items.size(); ++i)
        tally.CharacterKeys(FromCp936(items[i].text), items[i].keysUsed, items[i].fewestKeys);
    return items.size();
}

void TallyChineseLine(std::string_view typed, std::string_view target, const ReadOnlyFile* decomposition,
                      PageTally& tally)
{
    const std::vector<ByteClass> classes = ClassifyBytes(target);
    // A character whose second byte is not typed yet is still judged: substr then yields one byte,
    // which differs from the two of the target, so it counts as wrong.
    for (std::size_t i = 0; i + 1 < target.size() && i < typed.size(); ++i) {
        if (classes[i] != ByteClass::Lead)
            continue;
        const std::string_view character = target.substr(i, 2);
        const bool right = typed.substr(i, 2) == character;
        tally.Character(FromCp936(character), right);
        if (!decomposition)
            continue;
        if (const auto refs = LookupRoots(*decomposition, character)) {
            for (const RootRef& ref : *refs)
                if (!ref.IsEmpty() && ref.root > 0)
                    tally.RootAnswer(RootCode(ref.zone, ref.position, ref.root), right);
        }
    }
}

} // namespace zobu
