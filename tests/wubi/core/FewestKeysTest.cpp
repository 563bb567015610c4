#include "platform/core/Cp936.h"
#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/CodeTable.h"
#include "wubi/core/FewestKeys.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

namespace zobu {
namespace {

class FewestKeysTest : public testing::Test {
protected:
    // A table of (UTF-8 text, code) entries.
    ReadOnlyFile Table(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        std::vector<CodeRecord> records;
        for (const auto& [text, code] : entries)
            records.push_back({Utf8ToCp936(text), code});
        WriteFileBytes(dir_ / "ZOBU.FSW", EncodeCodeTable(records));
        return ReadOnlyFile(dir_ / "ZOBU.FSW");
    }
    // The plan's steps as "text:code" in UTF-8, joined by spaces.
    static std::string Steps(const KeyPlan& plan)
    {
        std::string out;
        for (const KeyStep& s : plan.steps)
            out += (out.empty() ? "" : " ") + Cp936ToUtf8(s.text) + ":" + s.code;
        return out;
    }
    TempDir dir_;
};

TEST(KeysForCode, ShortCodesTakeACommitKey)
{
    EXPECT_EQ(KeysForCode("g"), 2);
    EXPECT_EQ(KeysForCode("gh"), 3);
    EXPECT_EQ(KeysForCode("ghk"), 4);
    EXPECT_EQ(KeysForCode("ghkl"), 4);
}

TEST_F(FewestKeysTest, TakesTheCheapestCut)
{
    const ReadOnlyFile table = Table({{"中", "k"}, {"国", "l"}, {"人", "w"}, {"民", "n"}, {"中国", "khlg"},
                                      {"人民", "wwna"}, {"中国人民", "kllw"}, {"经", "xca"}, {"济", "iyj"},
                                      {"经济", "xtiy"}, {"甲乙丙", "lnga"}, {"甲乙", "lnlv"}, {"丙丁", "gs"},
                                      {"丁", "sghh"}});
    const struct {
        const char* text;
        int keys;
        const char* steps;
    } cases[] = {
        {"中国人民", 4, "中国人民:kllw"},       // one word code beats every other cut
        {"经济", 4, "经济:xtiy"},               // a word code beats two full codes
        {"国中", 4, "国:l 中:k"},               // one-key codes take a commit key each
        {"中国人", 6, "中国:khlg 人:w"},         // a tie goes to the cut of fewer steps
        {"人民中", 6, "人民:wwna 中:k"},
        {"甲乙丙丁", 7, "甲乙:lnlv 丙丁:gs"},   // not the longest word first
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const KeyPlan plan = FewestKeys(table, Utf8ToCp936(c.text));
        EXPECT_EQ(plan.keys, c.keys);
        EXPECT_EQ(Steps(plan), c.steps);
        EXPECT_EQ(plan.uncoded, 0);
    }
}

// Punctuation, letters and characters without a code cost one key each; only the
// last are counted as uncoded. A lead byte cut off at the end is one key too.
TEST_F(FewestKeysTest, CharactersWithoutACodeCostOneKey)
{
    const ReadOnlyFile table = Table({{"中", "k"}});
    KeyPlan plan = FewestKeys(table, Utf8ToCp936("中，a龘中") + "\xB0");
    EXPECT_EQ(plan.characters, 6);
    EXPECT_EQ(plan.keys, 2 + 1 + 1 + 1 + 2 + 1);
    EXPECT_EQ(plan.uncoded, 1);
    EXPECT_DOUBLE_EQ(plan.KeysPerCharacter(), 8.0 / 6);
    ASSERT_EQ(plan.steps.size(), 6u);
    EXPECT_EQ(plan.steps.back().text, "\xB0");
    plan.steps.pop_back();
    EXPECT_EQ(Steps(plan), "中:k ，: a: 龘: 中:k");
}

} // namespace
} // namespace zobu
