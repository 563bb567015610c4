#include "platform/core/Cp936.h"
#include "practice/core/Score.h"

#include <gtest/gtest.h>

using namespace zobu;

namespace {

std::string Verdicts(const std::vector<bool>& right)
{
    std::string s;
    for (bool r : right)
        s += r ? 'R' : 'W';
    return s;
}

} // namespace

TEST(Score, DoubleByteCharacterIsRightOnlyWhenBothBytesAre)
{
    const std::string zhong = "\xD6\xD0", wen = "\xCE\xC4", ren = "\xC8\xCB", jin = "\xBD\xED";
    std::string line60;
    for (int i = 0; i < 20; ++i)
        line60 += zhong + "a";
    struct Case { std::string target, typed; LineCounts counts; std::string verdicts; };
    const Case cases[] = {
        {zhong + wen, "", {0, 0, 0}, ""},
        {zhong + wen, zhong + wen, {4, 4, 0}, "RRRR"},
        {zhong + wen, zhong + ren, {4, 2, 2}, "RRWW"},
        {zhong + wen, jin + wen, {4, 2, 2}, "WWRR"},   // a wrong character leaves the next one alone
        {zhong, "\xD6\xD6", {2, 0, 2}, "WW"},           // right lead, wrong trail: both wrong
        {zhong, "\xD6", {1, 1, 0}, "R"},                  // a lead byte typed alone so far
        // 上的年下您 typed 上的年五您: the trail C2 of 下 must not tie 您 to it.
        {"\xC9\xCF\xB5\xC4\xC4\xEA\xCF\xC2\xC4\xFA", "\xC9\xCF\xB5\xC4\xC4\xEA\xCE\xE5\xC4\xFA", {10, 8, 2},
         "RRRRRRWWRR"},
        // 目：春 typed 上：目: the colon is right.
        {"\xC4\xBF\xA3\xBA\xB4\xBA", "\xC9\xCF\xA3\xBA\xC4\xBF", {6, 2, 4}, "WWRRWW"},
        {"abc", "abd", {3, 2, 1}, "RRW"},
        {"abc", "xbc", {3, 2, 1}, "WRR"},               // 'x' has no lead value: no effect
        {zhong + wen, "a", {1, 0, 1}, "W"},
        {zhong + "a", jin + "a", {3, 1, 2}, "WWR"},      // trail byte D0 has a lead value: no tie
        {"", "ab", {2, 0, 2}, "WW"},
        {line60, line60 + "xy", {62, 60, 2}, std::string(60, 'R') + "WW"},
    };
    for (const auto& c : cases) {
        const LineScore s = Score(c.typed, c.target);
        EXPECT_EQ(s.counts, c.counts) << Cp936ToUtf8(c.target) << " / " << Cp936ToUtf8(c.typed);
        EXPECT_EQ(Verdicts(s.byteRight), c.verdicts) << Cp936ToUtf8(c.target) << " / " << Cp936ToUtf8(c.typed);
    }
}

TEST(Score, ClassesAreDecidedFromTheStart)
{
    using C = ByteClass;
    // 'a', then D6 D0 as a character, then D0 as a lead byte whose trail is 'b', then a lone lead.
    const auto classes = ClassifyBytes("a\xD6\xD0\xD0" "b\x81");
    const std::vector<ByteClass> expected{C::Single, C::Lead, C::Trail, C::Lead, C::Trail, C::Lead};
    EXPECT_EQ(classes, expected);
}
