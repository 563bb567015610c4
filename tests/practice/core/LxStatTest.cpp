/*
 * Follows typing counts the way a finished practice does: AddLxStat gathers lines into one
 * TLxStat, BytesToCharacters halves it for Chinese, and MakeReportTexts turns it into the strings
 * of the report. The second test checks the time and number formatting by itself.
 */
#include "practice/core/LxStat.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zobu;

// gtest finds this through QString's own namespace, so it has to stay global; with it a failed
// comparison prints readable text.
void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

TEST(LxStat, ReportOfAPractice)
{
    struct Line { int typed, right, wrong; std::uint32_t elapsed; };
    struct Case {
        const char* name;
        std::vector<Line> lines;
        bool chinese;
        std::uint32_t elapsed;
        std::vector<QString> shown; // time, Sum, Rno, Wno, RLi, WLi, AvgNo
    };
    // Speed is right bytes per minute, halved for Chinese: 120 right in 90 seconds gives 80.00 or
    // 40.00. With no time elapsed, 8 right gives 8.00 instead of a division by zero. Elapsed is a
    // running total, so three pages end at 90 seconds and 144 right gives 96.00. For 10 bytes with
    // 7 right and 3 wrong, the halves 3 and 1 make the sum 4, not 5, while the rate stays 70.00
    // from the bytes.
    const Case cases[] = {
        {"English", {{132, 120, 12, 90}}, false, 90,
         {"01分30秒", "132", "120", "12", "90.91", "9.09", "80.00"}},
        {"Chinese", {{132, 120, 12, 90}}, true, 90,
         {"01分30秒", "66", "60", "6", "90.91", "9.09", "40.00"}},
        {"nothing typed", {{0, 0, 0, 0}, {0, 0, 0, 0}}, false, 0,
         {"00分00秒", "0", "0", "0", "0.00", "0.00", "0.00"}},
        {"first second", {{10, 8, 2, 0}}, false, 0,
         {"00分00秒", "10", "8", "2", "80.00", "20.00", "8.00"}},
        {"odd bytes halved down", {{7, 7, 0, 60}}, true, 60,
         {"01分00秒", "3", "3", "0", "100.00", "0.00", "3.50"}},
        {"odd right and wrong still add up", {{10, 7, 3, 60}}, true, 60,
         {"01分00秒", "4", "3", "1", "70.00", "30.00", "3.50"}},
        {"three pages", {{60, 60, 0, 30}, {60, 54, 6, 60}, {30, 30, 0, 90}}, false, 90,
         {"01分30秒", "150", "144", "6", "96.00", "4.00", "96.00"}},
    };
    for (const auto& c : cases) {
        TLxStat stat;
        for (const auto& l : c.lines)
            AddLxStat(l.typed, l.right, l.wrong, l.elapsed, stat);
        if (c.chinese)
            BytesToCharacters(stat);
        const ReportTexts r = MakeReportTexts(stat, c.elapsed);
        const std::vector<QString> shown{r.time, r.sum, r.rno, r.wno, r.rli, r.wli, r.avgNo};
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST(LxStat, TimeTextAndRounding)
{
    // Minutes never roll over into hours and may take three digits.
    const std::pair<std::uint32_t, QString> times[] = {
        {3600, "60分00秒"}, {65, "01分05秒"}, {0, "00分00秒"}, {6000, "100分00秒"}, {599, "09分59秒"}};
    for (const auto& [secs, text] : times)
        EXPECT_EQ(TimeText(secs), text) << secs;

    // 0.125 is an exact tie and goes up; 2.675f is stored slightly below its written value, so it
    // goes down.
    const std::pair<float, QString> values[] = {
        {97.5f, "97.50"}, {0.125f, "0.13"}, {2.675f, "2.67"}, {0.004f, "0.00"}, {7200.0f, "7200.00"}};
    for (const auto& [value, text] : values)
        EXPECT_EQ(FormatHundredths(value), text) << value;
}
