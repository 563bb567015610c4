/*
 * Checks two rules with tables of cases: how a stored test time becomes seconds and a caption, and
 * which entry of an input-method list is preselected. Each row runs under SCOPED_TRACE, so a
 * failure names its row.
 */
#include "exam/core/TestRules.h"

#include <gtest/gtest.h>

using namespace zobu;

namespace {

const QString kShipped = QString::fromUtf8(kShippedImeName);

TEST(TestRules, NoticeStatesTheWholeMinutesOfTheTestThatRuns)
{
    struct Case { std::int32_t stored; std::uint32_t secs; const char* caption; };
    // The caption drops the odd seconds, but the test keeps them: 90 runs for 90 seconds under a
    // caption of one minute.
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
    // expected is an index into installed, or -1 for an empty list. In the first row the shipped
    // method stands third, so 2 is expected although the configured one is at 0. Both names are
    // matched against the id as well as the display name.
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

} // namespace
