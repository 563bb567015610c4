#include "exam/core/TestRules.h"
#include "exam/core/TestRun.h"

#include <gtest/gtest.h>

using namespace zobu;

namespace {

const QString kShipped = QString::fromUtf8(kShippedImeName);

TEST(TestRules, NoticeStatesTheWholeMinutesOfTheTestThatRuns)
{
    struct Case { std::int32_t stored; std::uint32_t secs; const char* caption; };
    const Case cases[] = {
        {600, 600, "[ 10分钟 ]"},
        {3600, 3600, "[ 60分钟 ]"},
        {90, 90, "[ 1分钟 ]"},
        {0, 60, "[ 1分钟 ]"},    // would never end: one minute
        {-30, 60, "[ 1分钟 ]"},  // would wrap around
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(TestSeconds(c.stored), c.secs);
        EXPECT_EQ(TestTimeCaption(c.stored), QString::fromUtf8(c.caption));
    }
}

TEST(TestRules, PreselectsTheShippedThenTheConfiguredThenTheFirstInputMethod)
{
    const ImeChoice pinyin{"pinyin", "拼音"};
    const ImeChoice wubiById{"KorinWubi", "Korin Wubi"};
    const ImeChoice shipped{"table:korin", kShipped};
    const ImeChoice keyboard{"keyboard-us", "English (US)"};
    struct Case {
        const char* what;
        std::vector<ImeChoice> installed;
        const char* configured;
        int expected;
    };
    const Case cases[] = {
        {"shipped wins over configured", {pinyin, keyboard, shipped}, "拼音", 2},
        {"shipped by id", {pinyin, {"松风五笔", "Songfeng"}}, "拼音", 1},
        {"configured by display name", {keyboard, pinyin}, "拼音", 1},
        {"configured by id", {keyboard, pinyin, wubiById}, "KorinWubi", 2},
        {"neither installed: first", {keyboard, pinyin}, "KorinWubi", 0},
        {"nothing configured: first", {keyboard, pinyin}, "", 0},
        {"empty list", {}, "拼音", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreselectIme(c.installed, QString::fromUtf8(c.configured)), c.expected);
    }
}

TEST(TestRun, CountsDownOnceToTheEndAndKeepsTheFullTime)
{
    TestRun run(3);
    EXPECT_FALSE(run.Tick());
    EXPECT_FALSE(run.Tick());
    EXPECT_TRUE(run.Tick());
    EXPECT_FALSE(run.Tick()); // no second end, no wrap-around
    EXPECT_EQ(run.Remain(), 0u);
    EXPECT_EQ(run.Elapsed(), 3u);

    TestRun unset(0);
    EXPECT_EQ(unset.Total(), 60u);
    unset.RunOut();
    EXPECT_EQ(unset.Elapsed(), 60u);
}

TEST(TestRun, EndTurnsBytesIntoCharactersOnce)
{
    TestRun run(120);
    for (int i = 0; i < 60; ++i)
        run.Tick();
    run.AddPage({{60, 60, 0}, {60, 54, 6}});
    EXPECT_EQ(run.Running().Sum, 120);
    for (int i = 0; i < 60; ++i)
        run.Tick();
    EXPECT_TRUE(run.Finish({{7, 7, 0}}));
    const TLxStat& r = run.Result();
    EXPECT_EQ(r.Sum, 63);  // 127 bytes, halved downward
    EXPECT_EQ(r.Rno, 60);  // 121
    EXPECT_EQ(r.Wno, 3);   // 6
    EXPECT_NEAR(r.RLi, 121.0 / 127 * 100, 1e-3);
    EXPECT_FLOAT_EQ(r.AvgNo, 121.0f / 2 * 0.5f);
    EXPECT_EQ(run.Running().Sum, 0);

    EXPECT_FALSE(run.Finish({{60, 60, 0}}));
    EXPECT_EQ(run.Result().Sum, 63);
}

} // namespace
