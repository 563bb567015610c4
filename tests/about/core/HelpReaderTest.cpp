/*
 * Tests the help reader from its parsers up to whole archives. Sitemaps, page encodings, the
 * system record and links are checked on literal strings; HelpBook and ChmArchive are checked on
 * CHM files that CompileChm builds in a temporary directory. The damage tests take the bytes of a
 * good archive, cut or change a copy and write it out as damaged.chm. They then expect a FileError
 * or, for damage inside the compressed stream, reads that do not depend on their order. Random
 * content comes from fixed seeds, so each run builds the same text.
 */
#include "about/core/ChmArchive.h"
#include "about/core/ChmLayout.h"
#include "about/core/HelpBook.h"
#include "about/core/HelpContents.h"
#include "about/core/HelpFuzzEntry.h"
#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"

#include "common/HelpFiles.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <random>

using namespace zobu;

namespace {

// Flattens the topics into one string, so a single comparison covers depth, name, link and order:
// a topic B at depth 1 becomes "1:B=b.html;".
std::string Topics(const std::vector<HelpTopic>& topics)
{
    std::string out;
    for (const HelpTopic& t : topics)
        out += std::to_string(t.Depth) + ":" + t.Name + "=" + t.Local + ";";
    return out;
}

// Text that compresses about as well as real pages do.
std::string Prose(int paragraphs, unsigned seed)
{
    const char* words[] = {"五笔", "字根", "练习", "键盘", "汉字", "输入", "速度", "正确", "the", "key", "root"};
    // The same seed and paragraph count give the same text again, so a test can call Prose once
    // more for the expected page instead of keeping it.
    std::mt19937 rng(seed);
    std::string html = "<html><head><meta charset=\"utf-8\"></head><body>";
    for (int p = 0; p < paragraphs; ++p) {
        html += "<p>" + std::to_string(p);
        for (int w = 0; w < 12; ++w)
            html += std::string(" ") + words[rng() % std::size(words)];
        html += "</p>\n";
    }
    return html + "</body></html>";
}

} // namespace

TEST(Sitemap, TopicsWithTheirNestingNamesAndLinks)
{
    struct Case {
        const char* what;
        std::string hhc;
        std::string expected;
    };
    // Depth counts the lists around an entry, less one. In the first case C stands in the third
    // open list and gets 2; two lists close before D, which is back at 0.
    const Case cases[] = {
        {"nested lists give depths",
            "<ul>" + helpfiles::Entry("A", "a.html") + "<ul>" + helpfiles::Entry("B", "b.html") + "<ul>"
                + helpfiles::Entry("C", "c.html") + "</ul></ul>" + helpfiles::Entry("D", "d.html") + "</ul>",
            "0:A=a.html;1:B=b.html;2:C=c.html;0:D=d.html;"},
        {"upper case, unquoted and single-quoted attributes, entities",
            "<UL><LI><OBJECT TYPE=text/sitemap><PARAM NAME='Name' VALUE='x &amp; y'><param name=local "
            "value=p.htm></OBJECT></UL>",
            "0:x & y=p.htm;"},
        {"objects of other types, comments and nameless entries are left out",
            "<ul><!-- <object type=\"text/sitemap\"><param name=\"Name\" value=\"hidden\"></object> -->"
            "<object type=\"text/site properties\"><param name=\"Name\" value=\"props\"></object>"
                + helpfiles::Entry("", "none.html") + helpfiles::Entry("E", "e.html") + "</ul>",
            "0:E=e.html;"},
        {"names in code page 936 when the sitemap says gb2312",
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><ul>"
                + Utf8ToCp936(helpfiles::Entry("字根练习", "roots.html")) + "</ul>",
            "0:字根练习=roots.html;"},
        {"a sitemap cut off inside a tag ends quietly",
            "<ul>" + helpfiles::Entry("A", "a.html") + "<li><object type=\"text/sitemap\"><param name=\"Na",
            "0:A=a.html;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Topics(ParseSitemap(c.hhc)), c.expected) << c.what;
}

TEST(Sitemap, PagesAreReadInTheirDeclaredOrGuessedEncoding)
{
    const std::string chinese = "汉字";
    struct Case {
        const char* what;
        std::string html;
        std::string expected;
    };
    // The last two cases hold the same word without a declaration. Its code page 936 bytes are not
    // valid UTF-8, which is what lets the reader tell them apart. Declared pages keep their meta
    // tag unchanged.
    const Case cases[] = {
        {"declared utf-8", "<meta charset=\"UTF-8\">" + chinese, "<meta charset=\"UTF-8\">" + chinese},
        {"declared gb2312", "<meta content=\"text/html; charset=gb2312\">" + Utf8ToCp936(chinese),
            "<meta content=\"text/html; charset=gb2312\">" + chinese},
        {"undeclared, valid utf-8", chinese, chinese},
        {"undeclared, code page 936", Utf8ToCp936(chinese), chinese},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlToUtf8(c.html), c.expected) << c.what;
}

TEST(Sitemap, SystemRecordGivesContentsAndDefaultTopic)
{
    // Four bytes of version, then entries made of a two-byte code, a two-byte length and the data,
    // low byte first. The length counts the closing NUL: "toc.hhc" takes 8 and "index.html" 11.
    // The sizes 4, 12 and 15 are given to std::string because the literals contain NULs, at which
    // it would otherwise stop.
    const std::string record = std::string("\x03\x00\x00\x00", 4) + std::string("\x00\x00\x08\x00toc.hhc\0", 12)
        + std::string("\x02\x00\x0B\x00index.html\0", 15);
    const ChmSystemInfo info = ParseChmSystem(record);
    EXPECT_EQ(info.ContentsFile, "toc.hhc");
    EXPECT_EQ(info.DefaultTopic, "index.html");
    // An entry longer than the record is not read.
    const ChmSystemInfo cut = ParseChmSystem(record.substr(0, record.size() - 3));
    // With three bytes gone, 8 of the 11 declared for the second entry remain. It is dropped
    // whole, not returned shortened, and the entry before it still counts.
    EXPECT_EQ(cut.ContentsFile, "toc.hhc");
    EXPECT_EQ(cut.DefaultTopic, "");
}

TEST(Sitemap, LinksBecomePathsInsideTheArchive)
{
    // Fragments and queries are cut off, and ".." at the root stays there. Escapes are decoded
    // before dots are resolved: "a%2fb/%2E%2e/c.html" becomes a/b/../c.html and then /a/c.html. An
    // incomplete escape stays as text, while a control character or a decoded NUL makes the whole
    // link empty.
    const std::pair<const char*, const char*> cases[] = {
        {"index.html", "/index.html"}, {"sub\\page.html#part", "/sub/page.html"},
        {"/a/./b/../c.html?x=1", "/a/c.html"}, {"../../up.html", "/up.html"},
        {"ms-its:ZobuHelp.chm::/roots.html", "/roots.html"}, {"", ""}, {"bad\x01name", ""},
        {"two%20words.html", "/two words.html"}, {"%E5%AD%97%E6%A0%B9.html", "/字根.html"},
        {"100%.html", "/100%.html"}, {"a%2fb/%2E%2e/c.html", "/a/c.html"}, {"cut%0", "/cut%0"}, {"nul%00", ""},
    };
    for (const auto& [link, path] : cases)
        EXPECT_EQ(NormaliseChmPath(link), path) << link;
}

// googletest makes a new fixture for each test, so each gets its own directory and a newly built
// archive.
class HelpBookTest : public testing::Test {
protected:
    TempDir dir;
    std::filesystem::path chm;

    void SetUp() override
    {
        const std::string hhc = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                                "</head><body><ul>"
            + Utf8ToCp936(helpfiles::Entry("首页", "index.html") + "<ul>" + helpfiles::Entry("字根", "sub/roots.html")
                + "</ul>")
            + "</ul></body></html>";
        // The filler makes a long page with numbered paragraphs from 0 to 399. It declares no
        // encoding, so reading it also depends on the guess of UTF-8.
        std::string filler;
        for (int i = 0; i < 400; ++i)
            filler += "<p>第" + std::to_string(i) + "段：五笔字型的字根分布在二十五个键上。</p>\n";
        chm = helpfiles::CompileChm(dir.path(),
            {{"index.html", "<html><head><meta charset=\"utf-8\"></head><body><p>欢迎阅读帮助</p></body></html>"},
                {"sub/roots.html", "<html><body>" + filler + "</body></html>"}},
            hhc);
    }
};

TEST_F(HelpBookTest, ListsTopicsAndReadsPages)
{
    const HelpBook book(chm);
    // The links come out as archive paths with a leading slash, the form that Read is given below.
    EXPECT_EQ(Topics(book.Topics()), "0:首页=/index.html;1:字根=/sub/roots.html;");
    EXPECT_EQ(book.StartPage(), "/index.html");
    const auto page = book.Read("/sub/roots.html");
    ASSERT_TRUE(page);
    // Paragraph 399 is the last, so finding it shows that the page was read to its end.
    EXPECT_NE(page->find("第399段"), std::string::npos);
    // An unknown page gives an empty result, not an exception.
    EXPECT_FALSE(book.Read("/missing.html"));
}

TEST_F(HelpBookTest, MissingDamagedOrTruncatedFilesAreRefusedWithAReason)
{
    const std::string bytes = ReadBytes(chm);
    EXPECT_THROW(HelpBook(dir / "nothing.chm"), FileError);
    // The cuts go from nearly everything down to a single byte, so the loss falls in the header,
    // in the directory or at the very end of the file.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"empty", ""},
        {"not a CHM", std::string(4096, 'x')},
        {"header only", bytes.substr(0, 0x60)},
        {"directory cut", bytes.substr(0, bytes.size() / 4)},
        {"last pages cut", bytes.substr(0, bytes.size() - 2000)},
        {"last bytes cut", bytes.substr(0, bytes.size() - 1)},
    };
    for (const auto& [what, content] : damaged) {
        SCOPED_TRACE(what);
        WriteBytes(dir / "damaged.chm", content);
        // A plain try block instead of EXPECT_THROW, because the message is checked too. An
        // exception of another type is not caught here and fails the test.
        try {
            HelpBook book(dir / "damaged.chm");
            ADD_FAILURE() << "opened";
        } catch (const FileError& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
        // The same bytes go through the fuzzing entry as well. No result is checked; the call just
        // has to return.
        ExploreHelpBytes(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    }
}

TEST(HelpFile, ContentsEntriesWithEscapedNamesOpen)
{
    TempDir dir;
    const auto chm = helpfiles::CompileChm(dir.path(), {{"two words.html", "<html><body>two words</body></html>"}},
        "<ul>" + helpfiles::Entry("A", "two%20words.html") + "</ul>");
    // The contents name the page with %20 while the archive stores a space, so the topic's link
    // must be decoded before it can open the page.
    const HelpBook book(chm);
    ASSERT_EQ(Topics(book.Topics()), "0:A=/two words.html;");
    EXPECT_TRUE(book.Read("/two words.html"));
}

// A member of random bytes does not compress: each block of the stream is about as long
// as the buffer chmlib reads it into.
class BlockTableTest : public testing::Test {
protected:
    TempDir dir;
    std::string chm;
    helpfiles::ResetTable table;

    void SetUp() override
    {
        std::mt19937 rng(11);
        // Five times 0x8000 is 163840 bytes of noise; together with the index page this gives the
        // six table entries asked for below.
        std::string noise(5 * 0x8000, '\0');
        for (char& c : noise)
            c = static_cast<char>(rng());
        chm = ReadBytes(helpfiles::CompileChm(dir.path(), {{"index.html", Prose(40, 1)}, {"noise.bin", noise}},
            "<ul>" + helpfiles::Entry("A", "index.html") + "</ul>"));
        table = helpfiles::FindResetTable(chm);
        // The cases change entries 2 and 3 and use their neighbours, so a shorter table would make
        // them meaningless. A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_GE(table.count, 6u);
    }
    // Entries are eight bytes each, so Offset(2) reads 16 bytes after the start of the table.
    std::uint64_t Offset(std::size_t k) const { return helpfiles::Le64(chm, table.offsets + 8 * k); }
};

TEST_F(BlockTableTest, EveryBlockOffsetIsCheckedBeforeTheDecoderReads)
{
    // The untouched archive must pass first; otherwise the faults found below might not come from
    // the changed entry.
    EXPECT_EQ(ChmLayoutFault(chm), "");
    struct Case {
        const char* what;
        std::size_t entry;
        std::uint64_t value;
    };
    // Block k runs from entry k to entry k + 1. Setting entry 2 to Offset(1) therefore leaves
    // block 1 empty, and one less puts it before its predecessor. Setting entry 3 to Offset(2) + 1
    // shrinks block 2 to one byte and stretches block 3 over nearly two blocks.
    const Case cases[] = {
        {"the first block not at the stream's start", 0, 16},
        {"an offset past the stream's end", 2, table.compressed + 1},
        {"an offset far past the file", 2, 1ull << 40},
        {"offsets out of order", 2, Offset(1) - 1},
        {"an empty block", 2, Offset(1)},
        {"a block longer than the decoder's buffer", 3, Offset(2) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = chm;
        helpfiles::PutLe64(damaged, table.offsets + 8 * c.entry, c.value);
        // The fault must show both in the layout check on the bytes and when the archive is opened
        // from disk, before any page is read.
        EXPECT_NE(ChmLayoutFault(damaged), "");
        WriteBytes(dir / "damaged.chm", damaged);
        EXPECT_THROW(ChmArchive(dir / "damaged.chm"), FileError);
    }
}

// A damaged compressed stream may refer to bytes its decoder has not written: those
// would come from whatever the decoder read before. Each file reads the same in either
// order, or not at all.
TEST(HelpFile, DamagedStreamsReadTheSameInAnyOrder)
{
    TempDir dir;
    const std::string chm = ReadBytes(helpfiles::CompileChm(dir.path(),
        {{"a.html", Prose(900, 2)}, {"b.html", Prose(900, 3)}},
        "<ul>" + helpfiles::Entry("A", "a.html") + helpfiles::Entry("B", "b.html") + "</ul>"));
    const helpfiles::ResetTable table = helpfiles::FindResetTable(chm);
    ASSERT_GT(table.compressed, 0u);
    // chmcmd writes the compressed stream last.
    const std::size_t stream = chm.size() - table.compressed;
    int changed = 0;
    // Damages one byte per round, 211 apart, to sample the whole stream without trying every
    // position.
    for (std::size_t at = stream; at < chm.size(); at += 211) {
        std::string damaged = chm;
        // The XOR flips four bits, so the byte is sure to differ from the original.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x55);
        WriteBytes(dir / "damaged.chm", damaged);
        // Two separate archives over the same file, so neither decoder sees what the other has
        // read. The first reads a before b, the second b before a. Opening must still succeed,
        // since the damage lies in the stream and not in the tables.
        const ChmArchive first(dir / "damaged.chm"), second(dir / "damaged.chm");
        const auto a1 = first.Read("/a.html"), b1 = first.Read("/b.html");
        const auto b2 = second.Read("/b.html"), a2 = second.Read("/a.html");
        EXPECT_EQ(a1, a2) << "byte " << at - stream << " of the stream";
        EXPECT_EQ(b1, b2) << "byte " << at - stream << " of the stream";
        // Adds one for each damaged byte that altered at least one of the two pages.
        changed += a1 != Prose(900, 2) || b1 != Prose(900, 3);
    }
    // Without this the test would also pass if no damage ever reached a page and the comparisons
    // proved nothing.
    EXPECT_GT(changed, 0);
}
