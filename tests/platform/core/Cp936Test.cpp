#include "platform/core/Cp936.h"

#include <gtest/gtest.h>

using namespace zobu;

TEST(Cp936, RoundTripsChineseAndAscii)
{
    const std::string gbk = Utf8ToCp936("中文abc，");
    EXPECT_EQ(gbk, std::string("\xD6\xD0\xCE\xC4" "abc" "\xA3\xAC"));
    EXPECT_EQ(Cp936ToUtf8(gbk), "中文abc，");
}

TEST(Cp936, UnitsTheCodePageLacksBecomeQuestionMarks)
{
    struct Case { char16_t unit; std::string bytes; };
    const Case cases[] = {
        {u'A', "A"},
        {u'中', "\xD6\xD0"},
        {u'\xD800', "?"},          // lone surrogate
        {u'\x0E01', "?"},          // Thai letter: not in code page 936
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16UnitToCp936(c.unit), c.bytes) << int(c.unit);
    EXPECT_EQ(Utf8ToCp936("a😀b"), "a?b");
}

TEST(Cp936, BrokenBytesDecodeWithoutLoss)
{
    // A lead byte at the end, and an undefined pair, each give one replacement character.
    EXPECT_EQ(Cp936ToUtf16(std::string("a\xD6", 2)), std::u16string(u"a\xFFFD"));
    EXPECT_EQ(FromCp936(std::string("\xD6\xD0\xD6", 3)), QString::fromUtf8("中\uFFFD"));
}
