#include "platform/core/Errors.h"
#include "practice/core/Random.h"
#include "practice/core/TextSource.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <vector>

using namespace zobu;

namespace {

std::filesystem::path WriteFile(const TempDir& dir, const std::string& content)
{
    const auto path = dir / "text.ov";
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

} // namespace

TEST(ReadTextChars, ReadsARingAndSkipsLineBreaks)
{
    struct Case { std::string content; std::uint64_t offset; std::size_t count; std::string expected; };
    const Case cases[] = {
        {"AB\r\nCD", 0, 4, "ABCD"},
        {"XYZ", 0, 7, "XYZXYZX"},
        {"AB", 1, 3, "BAB"},
        {"ABCD", 4, 2, "AB"},            // a start at the end begins again with byte 0
        {"\n\nA\r", 3, 3, "AAA"},         // one byte worth keeping in a file of breaks
        {"", 0, 60, ""},                  // empty: reading ends
        {"\r\n\r\n", 2, 5, ""},           // only breaks: reading ends
        {"\xD6\xD0\r\n\xCE", 0, 4, "\xD6\xD0\xCE\xD6"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        TextSource source(WriteFile(dir, c.content));
        source.seek(c.offset);
        EXPECT_EQ(ReadTextChars(source, c.count), c.expected) << c.content << " @" << c.offset;
    }
}

TEST(ReadTextChars, ContinuesWhereTheLastCallStopped)
{
    TempDir dir;
    TextSource source = OpenTextSource(WriteFile(dir, "abcde\r\nfgh"), false);
    EXPECT_EQ(ReadTextChars(source, 4), "abcd");
    EXPECT_EQ(ReadTextChars(source, 4), "efgh");
    EXPECT_EQ(ReadTextChars(source, 4), "abcd");
}

TEST(ReadTextChars, EndsWhenTheFileShrinksWhileOpen)
{
    TempDir dir;
    const auto path = WriteFile(dir, std::string(100, 'x'));
    TextSource source = OpenTextSource(path, false);
    EXPECT_EQ(ReadTextChars(source, 50), std::string(50, 'x'));
    std::filesystem::resize_file(path, 10);
    EXPECT_EQ(ReadTextChars(source, 1000), std::string(1000, 'x'));
    // What was buffered before the file emptied may still come; then reading ends.
    std::filesystem::resize_file(path, 0);
    EXPECT_LT(ReadTextChars(source, 1000).size(), 100u);
    EXPECT_EQ(ReadTextChars(source, 1000), "");
}

TEST(OpenTextSource, RandomStartIsEvenOrTheEnd)
{
    struct Case { std::uint64_t size; std::uint32_t r; std::uint64_t offset; };
    const Case cases[] = {
        {1000, 999, 1000}, {1000, 998, 998}, {1000, 1001, 2}, {1000, 0, 0},
        {3, 1, 2}, {3, 2, 2}, {1, 12345, 0}, {0, 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RandomStartOffset(c.size, c.r), c.offset) << c.size << " " << c.r;
}

TEST(OpenTextSource, StartsAtTheBeginningOrAtRandomEvenPlaces)
{
    TempDir dir;
    const auto path = WriteFile(dir, std::string(1000, 'a'));
    EXPECT_EQ(OpenTextSource(path, false).position(), 0u);

    SeedRandom(20050101);
    std::set<std::uint64_t> starts;
    for (int i = 0; i < 200; ++i) {
        const std::uint64_t pos = OpenTextSource(path, true).position();
        EXPECT_EQ(pos % 2, 0u);
        EXPECT_LE(pos, 1000u);
        starts.insert(pos);
    }
    EXPECT_GT(starts.size(), 50u);

    SeedRandom(42);
    const auto first = OpenTextSource(path, true).position();
    SeedRandom(42);
    EXPECT_EQ(OpenTextSource(path, true).position(), first);

    EXPECT_EQ(OpenTextSource(WriteFile(dir, ""), true).position(), 0u);
}

TEST(OpenTextSource, MissingFileIsAFileError)
{
    TempDir dir;
    try {
        OpenTextSource(dir / "ZOBU.OV9", true);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("ZOBU.OV9"), std::string::npos);
    }
}

// Lines of running text break after the last space that fits: every line ends with the
// space after its last word and the next line begins a word.
TEST(ReadTextLine, BreaksAfterTheLastWholeWordThatFits)
{
    struct Case { std::string content; std::uint64_t offset; std::size_t count; std::vector<std::string> lines; };
    const Case cases[] = {
        {"The father shall bless ", 0, 12, {"The father ", "shall bless ", "The father "}},
        {"aaaa bbbb ", 0, 10, {"aaaa bbbb ", "aaaa bbbb "}},     // the space fits: the whole line
        {"aaaa bbbbb cc ", 0, 10, {"aaaa ", "bbbbb cc ", "aaaa "}}, // the word fits, its space not
        {"one two \r\nthree ", 0, 10, {"one two ", "three one ", "two three "}},
        {"abcdefghijkl", 0, 5, {"abcde", "fghij", "klabc"}},      // a word longer than the line
        {"a\xD6\xD0\xCE\xC4", 0, 4, {"a\xD6\xD0", "\xCE\xC4" "a", "\xD6\xD0\xCE\xC4"}},
        {"xy z", 2, 3, {" zx", "y ", "zxy"}},                     // a leading space is no break
        {"", 0, 60, {"", ""}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        TextSource source(WriteFile(dir, c.content));
        source.seek(c.offset);
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(ReadTextLine(source, c.count), c.lines[i]) << c.content << " line " << i;
    }
}

TEST(SeekWordStart, MovesOnToAWordOrASentence)
{
    struct Case { std::string content; std::uint64_t offset; bool sentence; std::uint64_t start; };
    const Case cases[] = {
        {"Hello world. Next one", 2, false, 6},
        {"Hello world. Next one", 6, false, 6},  // the place starts a word already
        {"Hello world. Next one", 2, true, 13},
        {"Hello world. Next one", 13, true, 0},  // the word before is not read: the next sentence
        {"Hello world. Next one", 15, false, 18},
        {"Hello world. Next one", 19, false, 0}, // no word after: the start of the file
        {"Hello world. Next one", 0, true, 0},
        {"Hello world. Next one", 21, false, 0}, // the end of the file
        {"He went. \"Go now,\" he said", 1, true, 9},
        {"So he said, \"Go now.\" Then he went", 1, true, 22},
        {"Why? Because. Done! Yes", 1, true, 5},
        {"Stop. \r\nGo on", 1, true, 8},
        {"end.\r\nJoined on", 1, true, 0},       // a line end alone does not part words
        {"   \r\n  ", 3, false, 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        TextSource source(WriteFile(dir, c.content));
        source.seek(c.offset);
        SeekWordStart(source, c.sentence);
        EXPECT_EQ(source.position(), c.start) << c.content << " @" << c.offset << (c.sentence ? " sentence" : "");
    }
}

TEST(SeekPieceStart, MovesOnToATitleOrALineStart)
{
    const std::string wide = "\xA1\xA1";  // full-width space
    const std::string open = "\xA1\xB6";  // 《
    const std::string close = "\xA1\xB7"; // 》
    const std::string poem = "\xB4\xBA\xC8\xD5"; // two characters
    const std::string piece = open + poem + close + poem + wide + poem + wide; // 20 bytes
    struct Case { std::string content; std::uint64_t offset; std::uint64_t start; };
    const Case cases[] = {
        {piece + piece + piece, 2, 20},
        {piece + piece + piece, 20, 20},
        {piece + piece + piece, 22, 40},
        {piece + piece + piece, 42, 0},  // past the last piece: the first
        {"ab" + open + poem, 2, 0},       // a title mark inside a line starts nothing
        {poem + "\r\n" + poem + "\n  x", 1, 6},
        {poem + "\r\n" + poem + "\n  x", 7, 13},
        // Bytes A1 A1 A1 B6 that are no full-width space before 《: the trail byte of a
        // character, a full-width space, and the lead byte of another.
        {"\xB0\xA1" + wide + "\xB6\xCE" + poem, 1, 0},
        {"", 0, 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        TextSource source(WriteFile(dir, c.content));
        source.seek(c.offset);
        SeekPieceStart(source);
        EXPECT_EQ(source.position(), c.start) << "@" << c.offset;
    }
}
