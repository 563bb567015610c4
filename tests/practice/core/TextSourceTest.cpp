#include "platform/core/Errors.h"
#include "practice/core/Random.h"
#include "practice/core/TextSource.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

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
