#include "progress/core/KeystrokeTally.h"
#include "progress/core/PageFigures.h"

#include "common/TempDir.h"
#include "platform/core/Cp936.h"
#include "platform/core/ReadOnlyFile.h"
#include "practice/core/LxStat.h"
#include "wubi/core/RootTable.h"

#include <gtest/gtest.h>

using namespace zobu;

// A scripted English practice: the learner types "ab c" on line 1 with a mistake at
// 'b' corrected by backspace, passes a surplus into line 2, and a page turn empties
// the lines.
TEST(PageTally, KeysOfAScriptedEnglishPracticeAddUp)
{
    const std::string line1 = "ab c", line2 = "xy";
    KeystrokeTally keys;
    PageTally tally;
    keys.PageShown(1000);
    const struct {
        int tag;
        const char* text;
        std::int64_t ms;
    } script[] = {
        {1, "a", 1300},     // right, 300 ms after the page showed
        {1, "an", 1500},    // wrong: 'b' expected
        {1, "a", 1600},     // backspace: no key
        {1, "ab", 1800},    // right
        {1, "ab ", 2000},   // the space, right
        {1, "ab c", 9000},  // right after a long pause, counted as the longest key time
        {1, "ab cx", 9100}, // beyond the line: counted where it lands
        {1, "ab c", 9100},
        {2, "x", 9100},     // the surplus reaches line 2
        {2, "xyz", 9300},   // a paste of two: no key
    };
    for (const auto& s : script)
        keys.LineChanged(s.tag, QString::fromLatin1(s.text), s.tag == 1 ? line1 : line2, s.ms, tally);
    keys.PageShown(20000);
    keys.LineChanged(1, QStringLiteral("a"), line1, 20100, tally);

    const auto& k = tally.keys;
    ASSERT_EQ(k.size(), 5u);
    EXPECT_EQ(k.at('a').typed, 2);
    EXPECT_EQ(k.at('a').totalMs, 300 + 100);
    EXPECT_EQ(k.at('b').typed, 2);
    EXPECT_EQ(k.at('b').wrong, 1);
    EXPECT_EQ(k.at('b').totalMs, 200 + 300);
    EXPECT_EQ(k.at(' ').typed, 1);
    EXPECT_EQ(k.at('c').totalMs, KeystrokeTally::kLongestKeyMs);
    EXPECT_EQ(k.at('x').typed, 1);
    EXPECT_EQ(k.at('x').wrong, 0);
    EXPECT_EQ(k.at('x').totalMs, 100);
}

TEST(PageTally, ChineseCharactersAndTheirRootsAreJudgedOneByOne)
{
    TempDir dir;
    const auto cft = dir / "ZOBU.CFT";
    // 我 = 3 roots (one twice), 们 = 2 roots and a mark; 好 is not in the table.
    std::vector<RootRecord> records = {
        {ToCp936(QStringLiteral("我")), {RootRef{3, 1, 1}, RootRef{3, 1, 1}, RootRef{1, 2, 3}, RootRef{}}},
        {ToCp936(QStringLiteral("们")), {RootRef{3, 2, 1}, RootRef{4, 5, 2}, RootRef{2, 1, 0}, RootRef{}}},
    };
    WriteFileBytes(cft, EncodeRootTable(records));
    const ReadOnlyFile table(cft);

    // 好 follows the mistake: it counts right, though the line's byte score takes its
    // first byte for wrong.
    const std::string target = ToCp936(QStringLiteral("我们好,我"));
    const std::string typed = ToCp936(QStringLiteral("我门好,"));
    PageTally tally;
    TallyChineseLine(typed, target, &table, tally);

    using Counts = std::pair<int, int>; // right, wrong
    EXPECT_EQ(tally.characters.size(), 3u); // the last 我 was not reached, ',' is no character
    EXPECT_EQ(tally.characters.at(QStringLiteral("我")), Counts(1, 0));
    EXPECT_EQ(tally.characters.at(QStringLiteral("们")), Counts(0, 1));
    EXPECT_EQ(tally.characters.at(QStringLiteral("好")), Counts(1, 0));
    const std::map<std::string, Counts> roots = {
        {"3101", {2, 0}}, {"1203", {1, 0}}, {"3201", {0, 1}}, {"4502", {0, 1}},
    };
    EXPECT_EQ(tally.roots, roots);

    PageTally noTable;
    TallyChineseLine(typed, target, nullptr, noTable);
    EXPECT_EQ(noTable.characters, tally.characters);
    EXPECT_TRUE(noTable.roots.empty());
}

TEST(PageTally, FiguresAreTheReportsOwn)
{
    TLxStat stat;
    AddLxStat(121, 101, 20, 90, stat);
    const PracticeRecord english = FiguresOf(stat, 90, false);
    EXPECT_EQ(english.typed, 121);
    EXPECT_EQ(english.right, 101);
    EXPECT_EQ(english.wrong, 20);
    EXPECT_EQ(english.seconds, 90);
    EXPECT_FLOAT_EQ(static_cast<float>(english.speed), stat.AvgNo);
    EXPECT_FLOAT_EQ(static_cast<float>(english.accuracy), stat.RLi);

    TLxStat chars = stat;
    BytesToCharacters(chars);
    const PracticeRecord chinese = FiguresOf(stat, 90, true);
    EXPECT_EQ(chinese.typed, chars.Sum);
    EXPECT_EQ(chinese.right, chars.Rno);
    EXPECT_FLOAT_EQ(static_cast<float>(chinese.speed), chars.AvgNo);
    EXPECT_FLOAT_EQ(static_cast<float>(chinese.accuracy), chars.RLi);

    const struct {
        int kind;
        PracticeGroup group;
    } kinds[] = {{1, PracticeGroup::English}, {4, PracticeGroup::English}, {5, PracticeGroup::Chinese},
                 {15, PracticeGroup::Chinese}, {20, PracticeGroup::Chinese}, {41, PracticeGroup::Roots}, {kWeakRootsKind, PracticeGroup::Roots},
                 {0, PracticeGroup::Test}};
    for (const auto& k : kinds)
        EXPECT_EQ(GroupOfKind(k.kind), k.group) << k.kind;
}
