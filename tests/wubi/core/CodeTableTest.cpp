/*
 * Checks that code and root tables written by the encoders can be read back by exact key, and that
 * damaged input is refused or finds nothing. Most tests encode a few records, write them to a
 * temporary file, open it as a ReadOnlyFile and look keys up in it. Keys are CP936 bytes, two for
 * each Chinese character. A code record takes 20 bytes, 16 for the word and 4 for the code; a root
 * record takes 10. A failed lookup gives an empty string for codes and nullopt for roots.
 */
#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"
#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/CodeTable.h"
#include "wubi/core/RootTable.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zobu {
namespace {

std::string G(const char* utf8) { return Utf8ToCp936(utf8); }

class CodeTableTest : public testing::Test {
protected:
    // Every call writes the same file name. A later call therefore changes the file under a table
    // returned earlier, which should not be used after that.
    ReadOnlyFile Table(const std::string& bytes)
    {
        WriteFileBytes(dir_ / "table", bytes);
        return ReadOnlyFile(dir_ / "table");
    }
    TempDir dir_;
};

TEST_F(CodeTableTest, LookupCodeFindsWholeRecordsByExactKey)
{
    // Eight characters fill the 16 bytes of the word field, so this record has no padding.
    const std::string full = G("全国人民代表大会");
    ASSERT_EQ(full.size(), 16u);
    const auto table = Table(EncodeCodeTable({{G("中"), "k"}, {G("中国"), "khlg"}, {full, "wlwa"}, {G("国"), "l"}}));
    const struct {
        std::string key;
        // The whole record, padded with spaces: 中 takes 2 bytes and 14 spaces, its code "k" one
        // byte and 3 spaces. A shorter or longer form of a stored word finds nothing.
        std::string expected;
    } cases[] = {
        {G("中"), G("中") + std::string(14, ' ') + "k   "},
        {G("中国"), G("中国") + std::string(12, ' ') + "khlg"},
        {full, full + "wlwa"},
        {G("国"), G("国") + std::string(14, ' ') + "l   "},
        {G("中") + ",", ""},   // an ASCII tail never matches
        {G("中") + " ", ""},
        {"", ""},
        {G("人"), ""},
        {G("中国人"), ""},
        {full.substr(0, 14), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupCode(table, c.key), c.expected) << Cp936ToUtf8(c.key);
}

// Tables of every size up to 33 records (some with a trailing partial record) find each
// key and none of the keys between them. Trail bytes on both sides of 0x80 catch a signed
// comparison.
TEST_F(CodeTableTest, LookupCodeFindsEveryRecordOfEveryTableSize)
{
    std::vector<std::string> keys;
    for (unsigned lead = 0x81; keys.size() < 33; lead += 7)
        for (unsigned trail : {0x40u, 0x7Eu, 0x80u, 0xA1u, 0xFEu})
            keys.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    // Seven lead bytes with five trail bytes each make 35 keys, in ascending order; the last two
    // are dropped.
    keys.resize(33);
    for (std::size_t n = 1; n <= keys.size(); ++n) {
        std::vector<CodeRecord> records;
        for (std::size_t i = 0; i < n; ++i)
            records.push_back({keys[i], "abc"});
        // Adds 0, 7 or 14 bytes, always less than a record, which the lookup must leave out of its
        // count.
        const auto table = Table(EncodeCodeTable(records) + std::string(n % 3 * 7, 'x'));
        for (std::size_t i = 0; i < n; ++i) {
            const std::string record = LookupCode(table, keys[i]);
            ASSERT_EQ(record.size(), 20u) << "n=" << n << " i=" << i;
            EXPECT_EQ(record.substr(0, 2), keys[i]);
            // The longer key sorts just after keys[i], since 0x81 is above the padding space, and
            // before the next key.
            EXPECT_EQ(LookupCode(table, keys[i] + "\x81\x3F"), "") << "n=" << n << " i=" << i;
        }
    }
}

// Another program cutting the file while it is open makes lookups find nothing, not fault.
TEST_F(CodeTableTest, TablesCutWhileOpenFindNothing)
{
    std::vector<CodeRecord> records;
    for (unsigned i = 0; i < 600; ++i)
        records.push_back({{static_cast<char>(0x81 + i / 127), static_cast<char>(0x80 + i % 127)}, "a"});
    // The last of 600 records starts at byte 11980, far beyond the 100 bytes the file is cut to
    // below.
    const std::string last = records.back().word;
    const auto codes = Table(EncodeCodeTable(records));
    ASSERT_EQ(LookupCode(codes, last).size(), 20u);
    WriteFileBytes(dir_ / "table", std::string(100, 'x'));
    EXPECT_EQ(LookupCode(codes, last), "");
    WriteFileBytes(dir_ / "table", "");
    EXPECT_EQ(LookupCode(codes, last), "");

    WriteFileBytes(dir_ / "roots", EncodeRootTable({{G("他"), {}}}));
    const ReadOnlyFile roots(dir_ / "roots");
    ASSERT_TRUE(LookupRoots(roots, G("他")));
    WriteFileBytes(dir_ / "roots", "");
    EXPECT_EQ(LookupRoots(roots, G("他")), std::nullopt);
}

TEST_F(CodeTableTest, EncodersRejectWhatNoReaderCouldShow)
{
    // In order: no word, no code, a code of five letters, a digit in the code, an ASCII word, half
    // a character, nine characters (18 bytes), and a trail byte that CP936 does not use.
    const std::vector<CodeRecord> badRecords = {
        {"", "a"}, {G("中"), ""}, {G("中"), "abcde"}, {G("中"), "a1"}, {"ab", "a"},
        {G("中").substr(0, 1), "a"}, {G("全国人民代表大会中"), "a"}, {"\x81\x7F", "a"},
    };
    for (const auto& r : badRecords)
        EXPECT_THROW(EncodeCodeRecord(r), ZobuError) << Cp936ToUtf8(r.word) << "/" << r.code;
    EXPECT_THROW(EncodeCodeTable({{G("中"), "k"}, {G("中"), "kh"}}), ZobuError);

    EXPECT_THROW(EncodeRootRecord({G("中") + "x", {}}), ZobuError);
    EXPECT_THROW(EncodeRootRecord({"ab", {}}), ZobuError);
    // Each has one number just out of range: above 5, above 5, above 12, and below 0.
    for (const RootRef bad : {RootRef{6, 1, 1}, RootRef{1, 6, 1}, RootRef{1, 1, 13}, RootRef{-1, 1, 1}})
        EXPECT_THROW(EncodeRootRecord({G("中"), {bad}}), ZobuError);
    EXPECT_THROW(EncodeRootTable({{G("中"), {}}, {G("中"), {}}}), ZobuError);
}

TEST_F(CodeTableTest, LookupRootsDecodesReferencesAndEmptiesOutOfRangeOnes)
{
    // A reference with root 0 but a zone and position is valid and must come back unchanged.
    const RootRefs ta = {RootRef{3, 4, 2}, RootRef{5, 1, 3}, RootRef{2, 1, 0}, RootRef{}};
    const RootRefs guo = {RootRef{2, 4, 1}, RootRef{1, 1, 1}, RootRef{4, 1, 2}, RootRef{4, 1, 0}};
    // 中 is written by hand: zone -1 (byte 0xF1), position 6, root 13, and a root byte
    // whose unused high half is set.
    std::string zhong = EncodeRootRecord({G("中"), {}});
    // The encoder would refuse these values. The four pairs start after the character's two bytes;
    // only the last, 11 F3, gives a root, {1, 1, 3}, from the low half of F3.
    zhong.replace(2, 8, "\xF1\x01\x16\x01\x11\x0D\x11\xF3", 8);
    const std::string bytes = EncodeRootTable({{G("他"), ta}, {G("国"), guo}}) + zhong;  // 国 < 他 < 中
    ASSERT_EQ(bytes.size(), 30u);
    // 国 comes first although 他 was given first: the encoder sorts the records, and stores this
    // byte XORed with the mask.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(G("国")[0]) ^ kTableMask);
    const auto table = Table(bytes);

    const struct {
        std::string character;
        std::optional<RootRefs> expected;
    } cases[] = {
        {G("他"), ta},
        {G("国"), guo},
        {G("中"), RootRefs{RootRef{}, RootRef{}, RootRef{}, RootRef{1, 1, 3}}},
        {G("人"), std::nullopt},
        {G("中").substr(0, 1), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupRoots(table, c.character), c.expected) << Cp936ToUtf8(c.character);

    EXPECT_EQ(LookupRoots(Table(EncodeRootTable({{G("他"), ta}})), G("他")), ta);
    EXPECT_EQ(LookupRoots(Table(""), G("他")), std::nullopt);
}

} // namespace
} // namespace zobu
