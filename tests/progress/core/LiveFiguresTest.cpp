#include "progress/core/LiveFigures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zobu;

// Counted pages and the lines on screen add up; no time yet counts as a minute;
// a Chinese page halves bytes into characters for the speed, not for the rate.
TEST(LiveFigures, AddCountedAndOnScreenLines)
{
    struct Case {
        const char* name;
        TLxStat counted;
        std::vector<LineCounts> onScreen;
        std::uint32_t secs;
        bool halve;
        double speed, accuracy;
    };
    const Case cases[] = {
        {"nothing typed", {}, {{0, 0, 0}}, 0, false, 0, 0},
        {"screen only, no time yet", {}, {{10, 8, 2}}, 0, false, 8, 80},
        {"screen only, first seconds", {}, {{10, 8, 2}}, 6, false, 80, 80},
        {"counted and screen", {100, 90, 10}, {{20, 20, 0}, {10, 0, 10}}, 120, false, 55, 84.615},
        {"chinese bytes", {40, 36, 4}, {{20, 16, 4}}, 60, true, 26, 86.667},
        {"surplus beyond the target", {}, {{62, 60, 2}}, 90, false, 40, 96.774},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LiveFigures f = CurrentFigures(c.counted, c.onScreen, c.secs, c.halve);
        EXPECT_NEAR(f.speed, c.speed, 0.001);
        EXPECT_NEAR(f.accuracy, c.accuracy, 0.001);
    }
    EXPECT_EQ(LiveFiguresText({26, 86.6667, std::nullopt}), QString::fromUtf8("速度 26.0/分\n正确 86.7%"));
}

// 击键 and 码长 of a Chinese practice, and what the label says when the input method
// showed no composition.
TEST(LiveFigures, KeyRates)
{
    const KeyRates rates = KeyRatesOf(120, true, 40, 60);
    EXPECT_DOUBLE_EQ(rates.perSecond, 2.0);
    EXPECT_DOUBLE_EQ(rates.perCharacter, 3.0);
    EXPECT_DOUBLE_EQ(KeyRatesOf(7, true, 0, 0).perSecond, 7.0);
    EXPECT_DOUBLE_EQ(KeyRatesOf(7, true, 0, 0).perCharacter, 0.0);
    EXPECT_EQ(LiveFiguresText({26, 86.6667, KeyRates{true, 3.2, 2.456}}),
              QString::fromUtf8("速度 26.0/分\n正确 86.7%\n击键 3.20/秒\n码长 2.46"));
    EXPECT_EQ(LiveFiguresText({26, 86.6667, KeyRates{false, 3.2, 2.456}}),
              QString::fromUtf8("速度 26.0/分\n正确 86.7%\n击键：无法统计"));
}
