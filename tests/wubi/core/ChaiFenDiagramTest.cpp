// The decomposition diagram over the installed code and decomposition tables: hint
// records as the Chinese page shows them, cut into entries and drawn as glyph rows.
#include "platform/core/Cp936.h"
#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/ChaiFenDiagram.h"
#include "wubi/core/CodeTable.h"
#include "wubi/core/RootTable.h"
#include "wubi/core/WubiKeys.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

namespace zobu {
namespace {

std::filesystem::path Installed(const char* name)
{
    return std::filesystem::path(ZOBU_BINARY_DIR) / "ZOBU2005" / name;
}

// A row as four characters, one per slot: the key letter of the glyph's root, upper
// case for an identification mark, "." for an empty slot.
std::string Row(const std::vector<GlyphSlot>& row)
{
    std::string out(kDiagramSlots, '.');
    for (const GlyphSlot& g : row) {
        EXPECT_EQ(g.rootCode.size(), 4u);
        const char letter = KeyLetter(KeyIndex(g.rootCode[0] - '0', g.rootCode[1] - '0'));
        out.at(static_cast<std::size_t>(g.slot)) = g.rootCode.substr(2) == "00" ? static_cast<char>(std::toupper(letter))
                                                                                : letter;
    }
    return out;
}

class ChaiFenDiagramTest : public testing::Test {
protected:
    ReadOnlyFile codes_{Installed("ZOBU.FSW")};
    ReadOnlyFile roots_{Installed("ZOBU.CFT")};

    // The hint record of a word (UTF-8) as the Chinese page shows it; "" stays empty.
    std::string Hint(const char* word)
    {
        if (!*word)
            return {};
        std::string record = LookupCode(codes_, Utf8ToCp936(word));
        EXPECT_EQ(record.size(), 20u) << word << " is not in ZOBU.FSW";
        return record;
    }
};

TEST_F(ChaiFenDiagramTest, CharacterAndWordRowsFromTheInstalledTables)
{
    enum Stroke { None, BoxOnly, BoxWithL };
    const struct {
        const char* name;
        const char* hints[5];
        const char* shortRow;
        const char* fullRow;
        const char* letters;
        Stroke stroke;
        const char* wordRows[4];
    } cases[] = {
        // Two roots and the identification mark; the short code has one letter.
        {"中", {"中", "中文", "", "", ""}, "k...", "khK.", "khk", None, {"khyy", "....", "....", "...."}},
        // Records 1 and 3 found: the word moves up to the first word row.
        {"records 1 and 3", {"一", "", "一旦", "", ""}, "g...", "gg..", "gg", BoxOnly, {"ggjg", "....", "....", "...."}},
        {"丨", {"丨", "", "", "", ""}, "hh..", "hh..", "hh", BoxWithL, {"....", "....", "....", "...."}},
        // Two, three and four characters.
        {"百分之百", {"百", "百分", "百分之", "百分之百", ""}, "dj..", "djF.", "djf", None,
         {"djwv", "dwpp", "dwpd", "...."}},
        // Six characters: the first roots of characters 1, 2, 3 and the last.
        {"six", {"百", "", "", "", "百闻不如一见"}, "dj..", "djF.", "djf", None, {"dugm", "....", "....", "...."}},
        // In the code table but not in the decomposition table.
        {"丗", {"丗", "", "", "", ""}, "....", "....", "", None, {"....", "....", "....", "...."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::string, kDiagramRecords> records;
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i] = Hint(c.hints[i]);
        const auto entries = CutRecords(records);
        EXPECT_EQ(entries[0].word, Utf8ToCp936(c.hints[0]));

        const CharacterDiagram d = DiagramOfCharacter(roots_, entries[0]);
        EXPECT_EQ(d.found, std::string(c.letters) != "");
        EXPECT_EQ(Row(d.shortRow), c.shortRow);
        EXPECT_EQ(Row(d.fullRow), c.fullRow);
        EXPECT_EQ(d.fullLetters, c.letters);
        EXPECT_EQ(d.basicStroke, c.stroke != None);
        EXPECT_EQ(d.strokeLetter, c.stroke == BoxWithL);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(Row(DiagramOfWord(roots_, entries[k + 1].word)), c.wordRows[k]) << "word row " << k + 1;
    }
}

TEST_F(ChaiFenDiagramTest, DamagedRecordsDropOutWithoutShiftingTheOthers)
{
    const std::array<std::string, kDiagramRecords> records = {
        Hint("中"), "\xD6\xD0 k", std::string(20, ' '), Hint("中文"), std::string(25, '\xB0')};
    const auto entries = CutRecords(records);
    EXPECT_EQ(entries[0], (DiagramEntry{Utf8ToCp936("中"), "k"}));
    EXPECT_EQ(entries[1], (DiagramEntry{Utf8ToCp936("中文"), "khyy"}));
    for (std::size_t i = 2; i < entries.size(); ++i)
        EXPECT_EQ(entries[i], DiagramEntry{});
    // Words that are no pairs of double-byte characters draw what they can, and nothing crashes.
    EXPECT_EQ(Row(DiagramOfWord(roots_, Utf8ToCp936("中a文"))), "kh..");
    EXPECT_EQ(Row(DiagramOfWord(roots_, "\xD6")), "....");
}

TEST(ChaiFenWordRows, EmptyReferencesLeaveTheirSlotsEmpty)
{
    TempDir dir;
    const RootRef g{1, 1, 1}, k{2, 3, 1}, none{};
    // 王 with one reference, 口 with two, 日 with none.
    WriteFileBytes(dir / "ZOBU.CFT", EncodeRootTable({{Utf8ToCp936("王"), {g, none, none, none}},
                                                      {Utf8ToCp936("口"), {k, k, none, none}},
                                                      {Utf8ToCp936("日"), {none, none, none, none}}}));
    const ReadOnlyFile roots(dir / "ZOBU.CFT");
    const struct {
        const char* word;
        const char* row;
    } cases[] = {
        {"王口", "g.kk"}, {"口王", "kkg."}, {"口口王", "kkg."}, {"王口日口", "gk.k"}, {"日日", "...."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Row(DiagramOfWord(roots, Utf8ToCp936(c.word))), c.row) << c.word;
}

} // namespace
} // namespace zobu
