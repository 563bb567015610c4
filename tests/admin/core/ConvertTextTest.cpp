/*
 * Feeds byte strings in several encodings through the converter, which keeps either the Chinese or
 * the English characters of a text and writes them as GBK or ASCII. The tests check the kept text,
 * the number of dropped characters and the encoding reported. They also fix the order of the work:
 * the source is examined first, then Started is reported, and the target changes only after that,
 * so refused input leaves the old target. Interruption, read-block boundaries and a killed process
 * are covered with larger files.
 */
#include "admin/core/ConvertText.h"

#include "common/FileBytes.h"
#include "common/KillWhileWriting.h"
#include "common/TempDir.h"
#include "platform/core/Cp936.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>

using namespace zobu;

namespace {

std::string Gbk(const char* utf8) { return Utf8ToCp936(utf8); }

// Builds UTF-16 with its byte order mark by hand, so the result does not depend on the machine's
// byte order. QString already holds UTF-16 units, so a character outside the basic plane comes out
// as two units.
std::string Utf16(const char* utf8, bool bigEndian)
{
    const QString text = QString::fromUtf8(utf8);
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (QChar c : text) {
        const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xFF);
        // The braces build a two-byte string. A zero high byte, as in A, is kept because no
        // terminated string is involved.
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

const std::string Bom8 = "\xEF\xBB\xBF";

struct Outcome {
    // Starts as a failure and with no encoding, so a conversion that reports nothing cannot pass
    // for a good one.
    TConvertResult result = TConvertResult::Failed;
    std::string text;
    std::uint64_t dropped = 0;
    std::optional<TEncoding> encoding;
};

// Converts bytes held in a fresh file and collects what the report panel would show.
Outcome Convert(const TempDir& dir, const std::string& source, bool english)
{
    WriteBytes(dir / "source.txt", source);
    // Without this the result of the previous case could be read as the result of this one.
    std::filesystem::remove(dir / "target.dat");
    Outcome o;
    // Starts false although the conversion must run: ConvertText sets the flag itself, and from
    // then on a false value means that the user wants to stop.
    bool keep = false;
    TConvertReport report;
    report.Started = [&](TEncoding e, std::uint64_t, std::uint64_t) { o.encoding = e; };
    report.DroppedChanged = [&](std::uint64_t n) { o.dropped = n; };
    o.result = ConvertText(dir / "source.txt", dir / "target.dat", english, keep, report);
    o.text = ReadBytes(dir / "target.dat");
    return o;
}

} // namespace

TEST(ConvertText, EncodingsAndFilters)
{
    using E = TEncoding;
    struct Case {
        const char* name;
        std::string source;
        bool english;
        E encoding;
        std::string text;
        std::uint64_t dropped;
    };
    // Seven characters: the Chinese filter drops the 4 digits, the English one drops the 3 Chinese
    // characters. A double-byte character thus counts once, not twice.
    const std::string gbkDigitsAndHanzi = "1234" + Gbk("中文字");
    const std::string kao = "\x81\x40"; // 丂: a GBK character whose trail byte is "@"
    // Plain text before a few broken bytes, so that the file is still text.
    const std::string x(400, 'x');
    const Case cases[] = {
        {"ANSI digits and GB2312", gbkDigitsAndHanzi, false, E::Ansi, Gbk("中文字"), 4},
        {"ANSI digits and GB2312, English", gbkDigitsAndHanzi, true, E::Ansi, "1234", 3},
        {"ANSI trail below 0x81 stays with its lead", "A" + kao + "B", false, E::Ansi, kao, 2},
        {"ANSI English never keeps a trail byte", "A" + kao + "B", true, E::Ansi, "AB", 1},
        {"ANSI lead without trail, 0x80, 0xFF", x + "\xB0\nab\x80\xFF" "c\xB0", true, E::Ansi, x + "abc", 5},
        {"ANSI CR LF and tab", "ab\r\ncd\te", true, E::Ansi, "abcde", 3},
        {"ANSI space and tilde kept", "~ x ~", true, E::Ansi, "~ x ~", 0},
        {"UTF-16LE", Utf16("A中\u0E01\r", false), true, E::Utf16Le, "A?", 2},
        {"UTF-16LE Chinese", Utf16("A中\u0E01\r", false), false, E::Utf16Le, Gbk("中"), 3},
        {"UTF-16BE", Utf16("A中\u0E01\r", true), true, E::Utf16Be, "A?", 2},
        {"UTF-16BE Chinese", Utf16("A中é", true), false, E::Utf16Be, Gbk("中é"), 1},
        {"UTF-16 four bytes", std::string("\xFF\xFE" "A\0", 4), true, E::Utf16Le, "A", 0},
        {"UTF-16 odd last byte", Utf16((x + "AB").c_str(), false) + "C", true, E::Utf16Le, x + "AB", 1},
        {"UTF-16 surrogate halves", Utf16("a😀", false), true, E::Utf16Le, "a??", 0},
        {"UTF-16 surrogate halves, Chinese", Utf16("a😀", false), false, E::Utf16Le, "", 3},
        {"UTF-8 two-byte sequence counts 2", Bom8 + "é中", false, E::Utf8, Gbk("中"), 2},
        {"UTF-8 four-byte sequence counts 4", Bom8 + "😀a", true, E::Utf8, "a", 4},
        {"UTF-8 without mark", "1234中文字", false, E::Utf8, Gbk("中文字"), 4},
        {"UTF-8 without mark, English", "Hi, 中文!\r\n", true, E::Utf8, "Hi, !", 4},
        {"UTF-8 lead then no continuation", Bom8 + x + "\xE4" "AB", true, E::Utf8, x + "AB", 1},
        {"UTF-8 lead, continuation, then none", Bom8 + x + "\xE4\xB8" "A中", false, E::Utf8, Gbk("中"), 403},
        {"UTF-8 lone continuation", Bom8 + x + "\xAD" "A", true, E::Utf8, x + "A", 1},
        {"UTF-8 cut at the end", Bom8 + x + "ab\xE4\xB8", true, E::Utf8, x + "ab", 2},
        {"UTF-8 lead at the end", Bom8 + x + "abc\xE4", true, E::Utf8, x + "abc", 1},
        {"broken UTF-8 without mark is ANSI", "ab\xE4\xB8" "cd", true, E::Ansi, "abcd", 1},
        {"accented letter, English", Utf16("é~ ", false), true, E::Utf16Le, "~ ", 1},
        {"nothing to keep", "\r\n\r\n", true, E::Ansi, "", 4},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = Convert(dir, c.source, c.english);
        EXPECT_EQ(o.result, TConvertResult::Converted);
        EXPECT_EQ(o.encoding, c.encoding);
        EXPECT_EQ(o.text, c.text);
        EXPECT_EQ(o.dropped, c.dropped);
    }
}

TEST(ConvertText, EncodingNamesOnTheReport)
{
    // These names are shown to the user, so they are compared in full, spaces and punctuation
    // included.
    EXPECT_EQ(EncodingName(TEncoding::Utf8), QStringLiteral("Unicode(UTF-8) 编码格式"));
    EXPECT_EQ(EncodingName(TEncoding::Utf16Le), QStringLiteral("Unicode 编码格式"));
    EXPECT_EQ(EncodingName(TEncoding::Utf16Be), QStringLiteral("Unicode big endian 编码格式"));
    EXPECT_EQ(EncodingName(TEncoding::Ansi), QStringLiteral("系统默认：ANSI 编码格式"));
}

TEST(ConvertText, FailuresLeaveTheTargetUntouched)
{
    TempDir dir;
    const std::string old = "old text";
    WriteBytes(dir / "Lesson.Dat", old);
    WriteBytes(dir / "three.txt", "abc");
    WriteBytes(dir / "good.txt", "abcd");
    std::filesystem::create_directory(dir / "folder");
    // The two links reach the same file under other names. Comparing paths would not notice this,
    // and opening the target for writing would destroy the source.
    std::filesystem::create_symlink(dir / "Lesson.Dat", dir / "link.txt");
    std::filesystem::create_hard_link(dir / "Lesson.Dat", dir / "hard.txt");
    // The 3-byte source lies just under the limit; four bytes are enough, as the four-byte UTF-16
    // case shows above.
    const struct {
        const char* name;
        std::filesystem::path source, target;
    } cases[] = {
        {"3-byte source", dir / "three.txt", dir / "Lesson.Dat"},
        {"missing source", dir / "missing.txt", dir / "Lesson.Dat"},
        {"folder as source", dir / "folder", dir / "Lesson.Dat"},
        {"target is the source", dir / "Lesson.Dat", dir / "Lesson.Dat"},
        {"target is the source by a link", dir / "link.txt", dir / "Lesson.Dat"},
        {"target is the source by another name", dir / "hard.txt", dir / "Lesson.Dat"},
        {"target in a missing folder", dir / "good.txt", dir / "none" / "Lesson.Dat"},
        {"folder as target", dir / "good.txt", dir / "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool keep = false;
        EXPECT_EQ(ConvertText(c.source, c.target, true, keep), TConvertResult::Failed);
        // Lesson.Dat is read back even where it is not the target, so damage through one of its
        // links would be seen as well.
        EXPECT_EQ(ReadBytes(dir / "Lesson.Dat"), old);
    }
}

TEST(ConvertText, CharactersAcrossBlockBoundaries)
{
    // Long enough for many read blocks; the odd-length unit shifts characters across every boundary.
    std::string utf8;
    // One unit takes 7 bytes in GBK, 9 in UTF-8 and 10 in UTF-16, so the files hold between
    // 280,000 and about 400,000 bytes. A character split between two reads must come out whole.
    for (int i = 0; i < 40000; ++i)
        utf8 += "中a文bc";
    const std::string chinese = [&] {
        std::string s;
        for (int i = 0; i < 40000; ++i)
            s += Gbk("中文");
        return s;
    }();
    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"ANSI", Gbk(utf8.c_str())},
        {"UTF-8", utf8},
        {"UTF-8 with mark", Bom8 + utf8},
        {"UTF-16LE", Utf16(utf8.c_str(), false)},
        {"UTF-16BE", Utf16(utf8.c_str(), true)},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome zh = Convert(dir, c.source, false);
        EXPECT_EQ(zh.result, TConvertResult::Converted);
        // Compared inside EXPECT_TRUE, so that a failure does not print 160,000 bytes of text
        // twice.
        EXPECT_TRUE(zh.text == chinese);
        // Each unit has 5 characters: the Chinese filter keeps 2 and drops 3, the English filter
        // keeps 3 and drops 2. A character broken at a block boundary would change these sums.
        EXPECT_EQ(zh.dropped, 3u * 40000);
        const Outcome en = Convert(dir, c.source, true);
        EXPECT_EQ(en.text.size(), 3u * 40000);
        EXPECT_EQ(en.dropped, 2u * 40000);
    }
}

TEST(ConvertText, InterruptAskedAndAnswered)
{
    TempDir dir;
    std::string source;
    // Plain ASCII long enough that both the check and the conversion call back at least twice;
    // with fewer calls the button would never be pressed.
    for (int i = 0; source.size() < 300000; ++i)
        source += "line " + std::to_string(i) + "\r\n";
    WriteBytes(dir / "source.txt", source);
    // What the English filter leaves of this source: everything but the line ends.
    std::string expected;
    for (char ch : source)
        if (ch != '\r' && ch != '\n')
            expected += ch;

    // The interrupt button is pressed during the second event pump, either while the file is
    // checked for UTF-8 (before anything is written) or while it is converted.
    const struct {
        const char* name;
        bool whileChecking;
        bool yes;
    } cases[] = {
        {"checking, No", true, false},
        {"checking, Yes", true, true},
        {"converting, No", false, false},
        {"converting, Yes", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "target.dat", "old");
        // The flag is shared with the converter, as the button shares it in the program: the
        // converter raises it, and the pump lowers it to ask for a stop.
        bool keep = false;
        int asked = 0, pumps = 0;
        bool started = false;
        std::vector<std::uint64_t> positions;
        // Counts only the calls of the stage under test. The flag drops at exactly the second one,
        // so a case asks once unless the converter forgets to raise the flag again.
        const auto pump = [&](bool checking) {
            if (checking == c.whileChecking && ++pumps == 2)
                keep = false;
        };
        TConvertReport report;
        report.Checking = [&] { pump(true); };
        report.Started = [&](TEncoding, std::uint64_t size, std::uint64_t position) {
            started = true;
            EXPECT_EQ(size, source.size());
            EXPECT_EQ(position, 0u);
            // The converter must have raised the flag by now, also after a "No" given during the
            // check.
            EXPECT_TRUE(keep);
        };
        report.Advanced = [&](std::uint64_t position) {
            positions.push_back(position);
            pump(false);
        };
        report.ConfirmInterrupt = [&] {
            ++asked;
            return c.yes;
        };
        const bool ok = ConvertText(dir / "source.txt", dir / "target.dat", true, keep, report)
            == TConvertResult::Converted;
        const std::string text = ReadBytes(dir / "target.dat");
        // After "No" the flag has to be set again; if it stayed false, the question would come
        // back at the next block.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(ok, !c.yes);
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
        if (!c.yes) {
            EXPECT_TRUE(keep);
            // A declined interruption must cost nothing: the progress reaches the full size and
            // the text is complete.
            EXPECT_EQ(positions.back(), source.size());
            EXPECT_TRUE(text == expected);
        } else if (c.whileChecking) {
            // Stopping during the check comes before the target is opened, so neither Started nor
            // a change of the old text may be seen.
            EXPECT_FALSE(started);
            EXPECT_EQ(text, "old");
        } else {
            // The second progress call drops the flag, and after "Yes" no third one may follow.
            EXPECT_EQ(positions.size(), 2u);
            EXPECT_GT(text.size(), 0u);
            EXPECT_LT(text.size(), expected.size());
            // What was converted up to the stop is kept in the target: a true beginning of the
            // full text, neither empty nor complete.
            EXPECT_EQ(text, expected.substr(0, text.size()));
        }
    }
}

TEST(ConvertText, StrayBytesInATextGiveOnlyWhatTheFilterKeeps)
{
    // Random bytes (no zero byte), with runs of UTF-8 lead and continuation bytes, after
    // plain text a hundred times as long: still a text, whatever the bytes.
    const std::string heads[] = {"", "\xFF\xFE", "\xFE\xFF", Bom8};
    // One letter in the encoding that the mark at the same index announces, so UTF-16 gets two
    // bytes in the right order.
    const std::string fillers[] = {"a", std::string("a\0", 2), std::string("\0a", 2), "a"};
    // The fixed seed gives the same bytes on each run, so a failing round can be repeated from its
    // printed number.
    std::mt19937 rng(11);
    TempDir dir;
    for (int i = 0; i < 200; ++i) {
        std::string bytes = heads[i % 4];
        // Gives 4 to 19 stray bytes in the first hundred rounds and 4 to 703 after that. The
        // filler is repeated 100 times as often, which keeps the broken part within one in a
        // hundred.
        const std::size_t n = 4 + rng() % (i < 100 ? 16 : 700);
        for (std::size_t k = 0; k < 100 * n; ++k)
            bytes += fillers[i % 4];
        for (std::size_t k = 0; k < n; ++k) {
            // About a third are lead bytes from E0 to EF, a third are continuation bytes from 80
            // to BF, and the rest are any value. Purely random bytes would seldom form
            // half-finished sequences.
            const auto b = static_cast<char>(rng() % 3 == 0 ? 0xE0 + rng() % 16 : rng() % 2 ? 0x80 + rng() % 64 : rng());
            // A zero byte would have the whole file refused, so it is replaced by DEL, which
            // counts merely as a control character.
            bytes.push_back(b == 0 ? '\x7F' : b);
        }
        // Filter and mark change in step: odd rounds use the English filter with UTF-16LE or
        // marked UTF-8, even rounds the Chinese one with unmarked or UTF-16BE input.
        const bool english = i % 2 == 1;
        const Outcome o = Convert(dir, bytes, english);
        ASSERT_EQ(o.result, TConvertResult::Converted) << i;
        const auto* p = reinterpret_cast<const unsigned char*>(o.text.data());
        for (std::size_t k = 0; k < o.text.size(); ++k) {
            if (english) {
                ASSERT_TRUE(p[k] >= 0x20 && p[k] <= 0x7E) << k;
            } else {
                // Chinese output has to be complete pairs: a lead byte followed by a trail from 40
                // upwards that is not 7F. Checking k + 1 first keeps a lone last byte from being
                // read past the end.
                ASSERT_TRUE(k + 1 < o.text.size() && IsLeadByte(p[k]) && p[k + 1] >= 0x40 && p[k + 1] != 0x7F) << k;
                // Steps over the trail byte; together with the loop's own step this moves on by
                // one pair.
                ++k;
            }
        }
    }
}

// A file that is no text is refused before the target is touched: zero bytes (zero code
// units in UTF-16), or more than one in a hundred characters that are control characters
// or sequences the encoding does not allow.
TEST(ConvertText, FilesThatAreNoTextAreRefused)
{
    std::mt19937 rng(5);
    std::string random(200 * 1024, '\0');
    for (char& b : random)
        b = static_cast<char>(rng());
    // With the zero bytes gone, the share of control characters and broken sequences is the one
    // reason left to refuse this input.
    std::string noZero = random;
    std::replace(noZero.begin(), noZero.end(), '\0', 'a');
    // Holds 99 letters, and one more character makes the hundred. One control in 100 is still
    // text; substr(1) leaves 98 letters, so one control in 99 is too many.
    const std::string hundred(99, 'a');
    const std::string gbk = Gbk("中文");
    struct Case {
        const char* name;
        std::string source;
        bool text;
    };
    // Strings with zero bytes are built with an explicit length, since a plain literal would end
    // at the first zero. The surrogate rows show the limit in UTF-16: one unpaired unit among 202
    // is accepted, two among 53 are not.
    const Case cases[] = {
        {"random bytes", random, false},
        {"random bytes, UTF-16 mark", "\xFF\xFE" + random, false},
        {"random bytes, UTF-8 mark", Bom8 + random, false},
        {"random bytes without zero", noZero, false},
        {"one zero byte", std::string(1000, 'a') + '\0', false},
        {"one zero byte in GBK", gbk + std::string("\0", 1) + gbk, false},
        {"one zero unit in UTF-16", Utf16("abc", false) + std::string("\0\0", 2), false},
        {"picture header", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), false},
        {"one control in 100 characters", hundred + "\x1B", true},
        {"one control in 99 characters", hundred.substr(1) + "\x1B", false},
        {"DEL counts as control", hundred.substr(1) + "\x7F", false},
        {"C1 control in UTF-16", Utf16(hundred.substr(1).c_str(), true) + std::string("\0\x85", 2), false},
        {"tab, CR, LF are text", "a\tb\r\nc\n", true},
        {"GBK lead bytes without trail", std::string(50, 'a') + "\xB0\x20\xB0\x20", false},
        {"UTF-8 mark, broken sequences", Bom8 + std::string(50, 'a') + "\xE4\x41\xE4\x41", false},
        {"UTF-16 one unpaired surrogate in 200 characters", Utf16(std::string(200, 'a').c_str(), false) + std::string("\x00\xD8\x41\x00", 4), true},
        {"UTF-16 unpaired surrogates", Utf16(std::string(50, 'a').c_str(), false) + std::string("\x00\xD8\x41\x00\x00\xDC", 6), false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "source.txt", c.source);
        WriteBytes(dir / "target.dat", "old");
        bool keep = true, started = false;
        TConvertReport report;
        report.Started = [&](TEncoding, std::uint64_t, std::uint64_t) { started = true; };
        const TConvertResult result = ConvertText(dir / "source.txt", dir / "target.dat", false, keep, report);
        EXPECT_EQ(result, c.text ? TConvertResult::Converted : TConvertResult::NotText);
        // Started may be reported only once the source has passed as text, because the target is
        // written after that.
        EXPECT_EQ(started, c.text);
        if (!c.text) {
            EXPECT_EQ(ReadBytes(dir / "target.dat"), "old");
        }
    }
}

TEST(ConvertText, Utf8CheckerTellsWellFormedText)
{
    // Pure ASCII gives false as well: without a multi-byte sequence nothing speaks for UTF-8, and
    // such a file is treated as ANSI. The invalid rows cover sequences that look right by their
    // lead byte but are not allowed.
    const struct {
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"plain ASCII", false},
        {"中文", true},
        {"\xC2\xA9 \xF0\x9F\x98\x80", true},  // two- and four-byte sequences
        {"\xE4\xB8", false},                    // cut off
        {"\xE4" "AB", false},                   // lead without continuation bytes
        {"\xED\xA0\x80", false},                // surrogate
        {"\xE0\x80\xAF", false},                // overlong
        {"\xC0\xAF", false},                    // overlong
        {"\xF4\x90\x80\x80", false},            // above U+10FFFF
        {"\xD6\xD0\xCE\xC4", false},            // GBK 中文
    };
    for (const auto& c : cases) {
        // The same bytes go in at once and one at a time. Both must agree, which holds only if the
        // checker remembers an unfinished sequence between calls, as it must when a block ends
        // inside a character.
        Utf8Checker whole, bytewise;
        whole.Feed(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        for (unsigned char b : c.bytes)
            bytewise.Feed(&b, 1);
        EXPECT_EQ(whole.IsUtf8Text(), c.utf8) << c.bytes;
        EXPECT_EQ(bytewise.IsUtf8Text(), c.utf8) << c.bytes;
    }
}

TEST(ConvertText, KilledConversionLeavesTheOldOrTheNewTarget)
{
    // Two sources of about 1 MB (GBK and UTF-8), converted in turn into one target.
    TempDir dir;
    std::string gbk, utf8;
    for (int i = 0; i < 40000; ++i) {
        gbk += Gbk("练习文字，");
        utf8 += "打字练习\r\n";
    }
    WriteBytes(dir / "a.txt", gbk);
    WriteBytes(dir / "b.txt", utf8);
    const auto target = dir / "Lesson.Dat";
    // The two complete results, made without disturbance, are the only contents that the target
    // may have later.
    std::string expected[2];
    for (int i = 0; i < 2; ++i) {
        bool keep = true;
        ASSERT_EQ(ConvertText(dir / (i ? "b.txt" : "a.txt"), target, false, keep), TConvertResult::Converted);
        expected[i] = ReadBytes(target);
    }
    // If both results were equal, the check below could not tell the old target from the new one.
    ASSERT_NE(expected[0], expected[1]);
    const int caught = test::KillWhileWriting(
        [&](unsigned i) {
            // Odd and even rounds use different sources, so a finished round replaces the target
            // with other text and does not just repeat it.
            bool keep = true;
            if (ConvertText(dir / (i % 2 ? "b.txt" : "a.txt"), target, false, keep) != TConvertResult::Converted)
                throw std::runtime_error("conversion failed");
        },
        [&] {
            // Neither an empty file, nor a shortened one, nor a mixture may be found, at whatever
            // moment the writer was killed. A failure prints the size alone, as the text itself is
            // far too long.
            const std::string now = ReadBytes(target);
            EXPECT_TRUE(now == expected[0] || now == expected[1]) << now.size() << " bytes";
        },
        {.rounds = 40, .maxDelay = std::chrono::milliseconds(60)});
    // If no kill had caught a conversion at work, the rounds would have proved nothing, so at
    // least one is demanded.
    EXPECT_GT(caught, 0);
}
