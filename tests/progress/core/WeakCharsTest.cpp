#include "progress/core/WeakChars.h"

#include "platform/core/Cp936.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace zobu {
namespace {

constexpr std::int64_t kNow = 1'800'000'000'000;
constexpr std::int64_t kDay = 24 * 3600 * 1000LL;
const std::string kGap = "\xA1\xA1";

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
std::string G(const char* utf8) { return Utf8ToCp936(utf8); }

// The items of a laid out line, as UTF-8.
std::vector<std::string> ItemsOf(const std::string& line)
{
    std::vector<std::string> items;
    for (std::size_t from = 0;;) {
        const std::size_t at = line.find(kGap, from);
        items.push_back(Cp936ToUtf8(line.substr(from, at - from)));
        if (at == std::string::npos)
            return items;
        from = at + kGap.size();
    }
}

TEST(WeakChars, ItemsComeFromMissesElsewhereExtraKeysAndTheSchedule)
{
    const std::vector<CharReview> reviews = {
        {U("经"), kLearnedStep, kNow - kDay, 1}, // learned, missed once
        {U("济"), kLearnedStep, kNow - kDay, 2}, // learned, and missed again since
        {U("藏"), 2, kNow + kDay, 1},            // on its way, not due
    };
    const std::vector<CharFigure> wrong = {{U("经"), 1}, {U("济"), 3}, {U("文"), 2}, {U("　"), 5}, {U("，"), 1}};
    const std::vector<CharKeyFigure> keys = {{U("人民"), 2, 8, 4}, {U("中国"), 1, 4, 4}};
    std::map<QString, CharReview> items;
    for (const CharReview& r : WeakCharItems(reviews, wrong, keys, kNow))
        items[r.text] = r;

    const struct {
        const char* item;
        int step;
        std::int64_t due;
        int misses;
    } expected[] = {
        {"济", 0, kNow - kDay, 3}, // back from learned: due since long, at step 0
        {"藏", 2, kNow + kDay, 1}, // as scheduled
        {"文", 0, kNow, 2},        // new from its misses
        {"人民", 0, kNow, 0},      // new: typed with more keys than it needs
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.item);
        ASSERT_TRUE(items.count(U(e.item)));
        const CharReview& r = items[U(e.item)];
        EXPECT_EQ(r.step, e.step);
        EXPECT_EQ(r.dueMs, e.due);
        EXPECT_EQ(r.misses, e.misses);
    }
}

TEST(WeakChars, PagesHoldWholeItemsTheDueOnesFirstAndFrequentCharactersFillUp)
{
    WeakCharDrill drill({{U("中"), 0, kNow, 3},
                         {U("人民"), 0, kNow, 1},
                         {U("藏"), 2, kNow + kDay, 0},
                         {U("经济"), 1, kNow - 1, 0},
                         {U("学"), kLearnedStep, kNow, 9}});
    // Items and punctuation are no filler; 人 and 民 alone are.
    drill.SetFiller(G("的一中是了，人民我\r\n"));
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        WeakCharDrill copy = drill;
        std::mt19937 rng(seed);
        const std::vector<std::string> page = copy.NextPage(6, 60, kNow, rng);
        ASSERT_EQ(page.size(), 6u);
        std::vector<std::string> all;
        for (const std::string& line : page) {
            EXPECT_LE(line.size(), 60u);
            EXPECT_GE(line.size(), 58u); // filled up
            for (const std::string& item : ItemsOf(line))
                all.push_back(item);
        }
        // Due ones first, the lower step and more misses first.
        ASSERT_GE(all.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 3),
                  (std::vector<std::string>{"中", "人民", "经济"}));
        std::map<std::string, int> counts;
        for (const std::string& item : all)
            ++counts[item];
        const std::set<std::string> items = {"中", "人民", "藏", "经济"};
        const std::set<std::string> filler = {"的", "一", "是", "了", "人", "民", "我"};
        for (std::size_t i = 1; i < all.size(); ++i)
            EXPECT_NE(all[i], all[i - 1]) << i; // copies spread out
        for (const auto& [item, n] : counts) {
            if (items.count(item))
                EXPECT_LE(n, kMostCopies) << item;
            else
                EXPECT_TRUE(filler.count(item)) << item; // never 学, never "，"
        }
        std::mt19937 again(seed);
        WeakCharDrill copy2 = drill;
        EXPECT_EQ(copy2.NextPage(6, 60, kNow, again), page);
    }
}

// A page "文　文" (or one 文 per line), typed with bytes arriving at times; the answer
// it gives the item.
TEST(WeakChars, ThePageAnswersEachItemOnceByWhatWasTypedAndHowFast)
{
    struct Arrival {
        std::size_t line, bytes;
        std::int64_t ms; // after kNow
    };
    const std::string wen = G("文"), wrong = G("闻");
    const struct Case {
        const char* name;
        std::int64_t due; // of the item
        std::size_t lines, lineBytes;
        std::vector<Arrival> arrivals;
        std::vector<std::string> typed;
        bool changed;
        int step, misses;
    } cases[] = {
        {"right and quick when due: a step on", kNow, 1, 6, {{0, 2, 0}, {0, 4, 500}, {0, 6, 2400}},
         {wen + kGap + wen}, true, 1, 1},
        {"one copy wrong: a miss", kNow, 1, 6, {{0, 2, 0}, {0, 4, 500}, {0, 6, 900}},
         {wen + kGap + wrong}, true, 0, 2},
        {"right but slow: back to the start, no miss", kNow, 1, 6, {{0, 2, 0}, {0, 4, 500}, {0, 6, 3000}},
         {wen + kGap + wen}, true, 0, 1},
        {"the first characters of a page are not timed", kNow, 1, 6, {{0, 2, 60000}}, {wen}, true, 1, 1},
        {"not reached: nothing", kNow, 1, 6, {}, {""}, false, 0, 1},
        {"right and quick before due: nothing", kNow + kDay, 1, 6, {{0, 2, 0}}, {wen}, false, 0, 1},
        {"a miss before due still counts", kNow + kDay, 1, 6, {{0, 2, 0}}, {wrong}, true, 0, 2},
        // Line 1 overflows into line 2 five seconds on: the surplus keeps its time there.
        {"a surplus passed on keeps its time", kNow, 2, 2, {{0, 2, 0}, {0, 4, 5000}, {0, 2, 5000}, {1, 2, 5000}},
         {wen, wen}, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeakCharDrill drill({{U("文"), 0, c.due, 1}});
        std::mt19937 rng(7);
        const std::vector<std::string> page = drill.NextPage(c.lines, c.lineBytes, kNow, rng);
        ASSERT_EQ(page.size(), c.lines);
        for (const Arrival& a : c.arrivals)
            drill.LineTyped(a.line, a.bytes, kNow + a.ms);
        const std::vector<CharReview> changed = drill.Grade(c.typed, kNow + 10000);
        EXPECT_EQ(changed.size(), c.changed ? 1u : 0u);
        const CharReview& r = drill.Items()[0];
        EXPECT_EQ(r.step, c.step);
        EXPECT_EQ(r.misses, c.misses);
        EXPECT_TRUE(drill.Grade(c.typed, kNow + 20000).empty()); // a page answers once
    }
}

} // namespace
} // namespace zobu
