#include "common/TempDir.h"
#include "platform/core/Cp936.h"
#include "practice/core/CodeHints.h"
#include "practice/core/TypedText.h"
#include "wubi/core/CodeTable.h"

#include <gtest/gtest.h>

using namespace zobu;

namespace {

std::string G(const char* utf8) { return Utf8ToCp936(utf8); }

TEST(HintText, StartsAfterTheTypedPartOnACharacterBoundary)
{
    struct Case {
        std::string line, next;
        std::size_t typed;
        std::string hint;
    };
    const Case cases[] = {
        {G("中文人"), G("民大"), 0, G("中文人民大")},             // empty edit: the start of the line
        {" " + G("中文"), "", 0, G("中文")},                      // a single byte first: from byte 2
        {G("中文人"), G("民大会堂前面的是"), 2, G("文人民大会堂前面")}, // 16 bytes, into the next line
        {G("中文人"), "", 3, G("文人")},                          // inside a character: back to its lead
        {G("中文人"), "", 6, ""},                                 // end of the last line
    };
    for (const Case& c : cases)
        EXPECT_EQ(HintText(c.line, c.next, c.typed), c.hint) << Cp936ToUtf8(c.line) << " typed " << c.typed;
}

TEST(CodeHints, FiveSlotsWithoutRepeats)
{
    TempDir dir;
    const auto rec = [](const char* w, const char* code) { return CodeRecord{Utf8ToCp936(w), code}; };
    WriteFileBytes(dir / "t.fsw", EncodeCodeTable({rec("中", "k"), rec("中文", "khyy"), rec("中文人民大会", "kywd"),
                                                   rec("中文人民大会堂", "kywt")}));
    const ReadOnlyFile table(dir / "t.fsw");
    const auto full = [](const char* w, const char* code) { return EncodeCodeRecord({Utf8ToCp936(w), code}); };
    struct Case {
        std::string s;
        std::array<std::string, 5> hints;
    };
    const Case cases[] = {
        // Three characters unlisted, four too: slot 4 repeats the empty slot 3; the longest word wins.
        {G("中文人民大会堂前"), {full("中", "k"), full("中文", "khyy"), "", "", full("中文人民大会堂", "kywt")}},
        // Fewer bytes than the keys: the longer lookups repeat the shorter ones.
        {G("中文"), {full("中", "k"), full("中文", "khyy"), "", "", ""}},
        {"a" + G("中"), {"", "", "", "", ""}},
        {"", {"", "", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeHints(table, c.s), c.hints) << Cp936ToUtf8(c.s);
}

TEST(TypedText, SplitsBetweenCharactersAndDropsWholeCharacters)
{
    struct Case {
        QString text;
        std::size_t bytes;
        QString head, tail;
    };
    const Case cases[] = {
        {QString::fromUtf8("中文人"), 4, QString::fromUtf8("中文"), QString::fromUtf8("人")},
        {QString::fromUtf8("a中文"), 2, QString::fromUtf8("a中"), QString::fromUtf8("文")}, // straddles byte 2
        {QString::fromUtf8("ab"), 5, "ab", ""},
        {QString::fromUtf8("ab"), 0, "", "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitAtBytes(c.text, c.bytes), std::make_pair(c.head, c.tail)) << c.text.toStdString();
    EXPECT_EQ(ByteLength(QString::fromUtf8("a中")), 3u);
    EXPECT_EQ(DropLastChar(QString::fromUtf8("中文")), QString::fromUtf8("中"));
    EXPECT_EQ(DropLastChar(QString::fromUtf8("a😀")), "a");
    EXPECT_EQ(DropLastChar(QString()), QString());
}

} // namespace
