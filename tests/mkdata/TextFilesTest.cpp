/*
 * Tests the making of the English practice texts and the writer that puts files on disk. Small
 * inputs with known results cover the word list, the Bible prose and the line wrapping; the
 * generated drills are checked by rules, such as line length and the order in which keys appear.
 * The installed texts are then written to a temporary folder from the real sources and read back.
 */
#include "EnglishTexts.h"
#include "OutputFile.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

using namespace zobu::mkdata;

namespace {

// Accepts the bytes 32 to 126, a line feed, and a carriage return only when a line feed follows
// it. A carriage return as the last byte fails, and so do tabs and bytes above 126, whether char
// is signed or not.
bool PrintableLines(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' ? (i + 1 >= text.size() || text[i + 1] != '\n') : c != '\n' && (c < 32 || c > 126))
            return false;
    }
    return true;
}

std::vector<std::string> TestWords()
{
    return ParseWordList("# comment line\nfad lad jade\nsea\n  fish dish   quiz\n");
}

} // namespace

TEST(EnglishTexts, WordListSkipsComments)
{
    EXPECT_EQ(TestWords(), (std::vector<std::string>{"fad", "lad", "jade", "sea", "fish", "dish", "quiz"}));
}

TEST(EnglishTexts, BeginnerDrillsGrowFromTheHomeRowInFullLines)
{
    const std::string text = MakeBeginnerText(TestWords());
    // Stops the test on a partial line, since the loop below cuts the text at fixed steps.
    ASSERT_EQ(text.size() % PracticeLineBytes, 0u);
    for (size_t at = 0; at < text.size(); at += PracticeLineBytes) {
        const std::string line = text.substr(at, PracticeLineBytes);
        // A blank at the end and none at the start show that the line breaks between words, not
        // inside one.
        EXPECT_EQ(line.back(), ' ') << line;
        EXPECT_NE(line[0], ' ') << line;
        EXPECT_TRUE(PrintableLines(line)) << line;
    }
    EXPECT_EQ(text.substr(0, PracticeLineBytes).find_first_not_of("fj "), std::string::npos);
    // Keys come in one step after another: home row, row above, row below.
    const std::string order = "fjdksla;gheirutywoqpvmbnc,x.z/";
    // Each key's first place in the text may not come before that of the key ahead of it in the
    // list, so a word that uses a key too early fails here.
    size_t previous = 0;
    for (char key : order) {
        const size_t first = text.find(key);
        ASSERT_NE(first, std::string::npos) << key;
        EXPECT_GE(first, previous) << key;
        previous = first;
    }
    EXPECT_NE(text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
}

TEST(EnglishTexts, SymbolsTextDrillsTheWholeTopRow)
{
    const std::string text = MakeSymbolsText();
    EXPECT_GE(text.size(), 30000u);
    EXPECT_TRUE(PrintableLines(text));
    for (char c : std::string("0123456789`~!@#$%^&*()-_=+[]{}\\|;:'\",.<>/?"))
        EXPECT_NE(text.find(c), std::string::npos) << c;
}

TEST(EnglishTexts, BibleOutputBecomesRunningProse)
{
    const std::string output = "\nLuke 1\n\n  1 Forasmuch as many have\ntaken in hand,\n  2 Even as they"
                               " delivered them.\n\nLuke 2\n\n  1 And it came to pass\nin those days.\n";
    // Chapter headings and verse numbers are dropped, broken lines are joined with a space, and
    // each chapter becomes one line.
    EXPECT_EQ(ProseFromBibleOutput(output),
        "Forasmuch as many have taken in hand, Even as they delivered them.\nAnd it came to pass in those days.\n");
}

TEST(EnglishTexts, WrappedLinesEndWithASpace)
{
    const std::string wrapped = WrapText("one two three four five six seven\neight nine ten", 14);
    // The limit of 14 counts the closing space but not the line end: "one two three " is exactly
    // 14. The line feed in the input is only a gap between words, so seven and eight share a line.
    EXPECT_EQ(wrapped, "one two three \r\nfour five six \r\nseven eight \r\nnine ten \r\n");
}

TEST(EnglishTexts, InstalledTextsAreLongPrintableAndBackedUp)
{
    TempDir dir;
    WriteEnglishTexts(std::string(ZOBU_SOURCE_DIR) + "/data", dir.path());
    for (const char* name : {"ZOBU.OV1", "ZOBU.OV2", "ZOBU.OV3", "ZOBU.OV4"}) {
        const std::string text = ReadWholeFile(dir / name);
        EXPECT_TRUE(PrintableLines(text)) << name;
        EXPECT_GE(text.size(), std::string(name) == "ZOBU.OV2" || std::string(name) == "ZOBU.OV3" ? 60000u : 10000u)
            << name;
    }
    // The backup has the same name with BV in place of OV and must match byte for byte.
    EXPECT_EQ(ReadWholeFile(dir / "ZOBU.BV2"), ReadWholeFile(dir / "ZOBU.OV2"));
    EXPECT_EQ(ReadWholeFile(dir / "ZOBU.BV3"), ReadWholeFile(dir / "ZOBU.OV3"));
    EXPECT_NE(ReadWholeFile(dir / "ZOBU.OV2"), ReadWholeFile(dir / "ZOBU.OV3"));
}

TEST(OutputFile, SameBytesLeaveTheFileAlone)
{
    TempDir dir;
    // The folder sub does not exist yet; the writer has to create it.
    const auto file = dir / "sub" / "a.bin";
    WriteIfChanged(file, "abc");
    const auto written = std::filesystem::last_write_time(file);
    // The pause lets the clock move on, so that a second write would show in the file time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WriteIfChanged(file, "abc");
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    // The new text has the same length, so a comparison by size alone would miss the change.
    WriteIfChanged(file, "abd");
    EXPECT_EQ(ReadWholeFile(file), "abd");
    EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "a.bin.part"));
}
