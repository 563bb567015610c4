/*
 * Checks the help file and the input method tables by reading them back after they are written.
 * The help tests run WriteHelp on the data folder of the source tree and look at the result both
 * as raw bytes and through HelpBook, the reader the program uses. The table tests turn a small
 * dictionary into entries with ImeEntries, write them in two formats and pass these to the
 * engines' command line tools, so libime_tabledict and ibus-table-createdb have to be installed.
 */
#include "HelpFile.h"
#include "InputMethodTables.h"
#include "OutputFile.h"
#include "WubiDict.h"

#include "about/core/HelpBook.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sqlite3.h>
#include <regex>

using namespace zobu::mkdata;

TEST(Help, CompiledFileIsStableAndPagesLinkToPagesThatShip)
{
    TempDir first, second;
    const std::filesystem::path data = std::string(ZOBU_SOURCE_DIR) + "/data";
    WriteHelp(data, first.path());
    WriteHelp(data, second.path());
    const std::string chm = ReadWholeFile(first / "ZobuHelp.chm");
    // Stops the test on a stub of a file, where substr at 0x10 could throw.
    ASSERT_GT(chm.size(), 0x18u);
    EXPECT_EQ(chm.substr(0, 4), "ITSF");
    // The header keeps a time in these four bytes. Left as written, it would make two runs over
    // the same data differ.
    EXPECT_EQ(chm.substr(0x10, 4), std::string(4, '\0'));
    EXPECT_EQ(chm, ReadWholeFile(second / "ZobuHelp.chm"));
    // A link with a # in it does not match at all, so jumps to anchors are passed over. Any other
    // href must name a file that ships next to the page.
    const std::regex link("href=\"([^\"#]+)\"");
    for (const std::string& page : HelpPages()) {
        SCOPED_TRACE(page);
        const std::string html = ReadWholeFile(first / "Help" / page);
        EXPECT_FALSE(PageTitle(html).empty());
        // A CHM file keeps its directory of names uncompressed, so a plain search finds each page.
        EXPECT_NE(chm.find(page), std::string::npos);
        for (std::sregex_iterator m(html.begin(), html.end(), link), end; m != end; ++m)
            EXPECT_TRUE(std::filesystem::exists(first / "Help" / (*m)[1].str())) << (*m)[1].str();
    }
}

// The program's help window reads what chmcmd wrote: every page is a topic under
// its title, and the pictures the pages show are inside the file.
TEST(Help, ProgramReadsEveryPageAndPictureOfTheCompiledHelp)
{
    TempDir install;
    const std::filesystem::path data = std::string(ZOBU_SOURCE_DIR) + "/data";
    // Each picture's content is "BM" and its own name, so reading it back tells which file was
    // packed. They must be in place before WriteHelp compiles them in.
    for (const char* picture : HelpPictures())
        WriteIfChanged(install / picture, std::string("BM") + picture);
    WriteHelp(data, install.path());
    const zobu::HelpBook book(install / "ZobuHelp.chm");
    ASSERT_EQ(book.Topics().size(), HelpPages().size());
    EXPECT_EQ(book.StartPage(), "/" + HelpPages().front());
    const std::regex image("src=\"([^\"]+)\"");
    for (size_t i = 0; i < HelpPages().size(); ++i) {
        const std::string& page = HelpPages()[i];
        SCOPED_TRACE(page);
        // Taken from the source folder and not from the output, so the comparison below covers the
        // whole way through the compiler.
        const std::string html = ReadWholeFile(data / "help" / page);
        EXPECT_EQ(book.Topics()[i].Name, PageTitle(html));
        EXPECT_EQ(book.Topics()[i].Local, "/" + page);
        EXPECT_EQ(book.Read("/" + page), html);
        for (std::sregex_iterator m(html.begin(), html.end(), image), end; m != end; ++m)
            EXPECT_EQ(book.Read("/" + (*m)[1].str()), "BM" + (*m)[1].str());
    }
}

// The help describes what the program offers, under the names its windows show.
TEST(Help, PagesCoverTheRecordTheRootDrillsAndTheInputMethod)
{
    TempDir install;
    WriteHelp(std::string(ZOBU_SOURCE_DIR) + "/data", install.path());
    const zobu::HelpBook book(install / "ZobuHelp.chm");
    std::string all;
    bool recordPage = false;
    for (const auto& topic : book.Topics()) {
        // A page that cannot be read adds nothing, and the loss shows up as a text not found
        // below.
        all += book.Read(topic.Local).value_or("");
        recordPage = recordPage || topic.Name == "学习记录";
    }
    EXPECT_TRUE(recordPage);
    // Each text has to stand unbroken in the HTML; a tag or line break inside it would hide it
    // from the search.
    for (const char* text : {"薄弱字根练习", "综合练习", "字根口决", "五种基本笔画", "键名字根", "学习记录.csv", "导出CSV",
                             "最近一周", "键位错误图", "字根错误图", "开始安装松风五笔输入法", "松风五笔安装完成！",
                             "fcitx5", "IBus", "五笔输入法录入练习自动查询五笔编码所给予的帮助"})
        EXPECT_NE(all.find(text), std::string::npos) << text;
}

TEST(Help, ChmTimesAreCleared)
{
    // The first time sits at 0x10, after 4 + 12 bytes. The tail is an entry with code 10 and
    // length 4 in little-endian order, its four time bytes, and the start of the next entry. The
    // length 10 is given because the literal contains zero bytes, which would otherwise end the
    // string.
    std::string chm = "ITSF" + std::string(12, '\x01') + "\x11\x22\x33\x44" + std::string(8, '\x01')
        + std::string("\x0A\x00\x04\x00\x55\x66\x77\x88\x09\x00", 10);
    ClearChmTimes(chm);
    EXPECT_EQ(chm.substr(0x10, 4), std::string(4, '\0'));
    EXPECT_EQ(chm.substr(chm.size() - 6, 4), std::string(4, '\0'));
    // What follows the time must stay as it was.
    EXPECT_EQ(chm.substr(chm.size() - 2), std::string("\x09\x00", 2));
}

namespace {

WubiDict DictFixture()
{
    WubiDict dict;
    dict.chars[U'工'] = {"aaaa", "a", 500, "a"};
    dict.chars[U'式'] = {"aadi", "aa", 400, "aa"};
    dict.chars[U'戈'] = {"agnt", "agnt", 300, "agnt"};
    dict.chars[U'𠀀'] = {"gggg", "gggg", 100, "gggg"}; // outside the code page: left out
    dict.words[U"工期"] = {"aaad", 50};
    dict.words[U"恭恭敬敬"] = {"aaaa", 60};
    return dict;
}

} // namespace

TEST(InputMethod, EntriesKeepTheCodePageAndSortByCodeThenWeight)
{
    const std::vector<ImeEntry> entries = ImeEntries(DictFixture());
    std::vector<std::string> seen;
    for (const ImeEntry& e : entries)
        seen.push_back(e.code + " " + e.text);
    // Two codes that differ give two entries, so 工 and 式 appear twice, while 戈 with equal codes
    // appears once. Under the shared code aaaa, 工 with weight 500 precedes 恭恭敬敬 with 60.
    EXPECT_EQ(seen, (std::vector<std::string>{"a 工", "aa 式", "aaaa 工", "aaaa 恭恭敬敬", "aaad 工期", "aadi 式",
                        "agnt 戈"}));
}

// The engines' own compilers take the tables whole: libime's binary table dumps
// back to every entry and the rules, ibus-table's database holds every phrase.
TEST(InputMethod, EnginesOwnToolsReadEveryEntry)
{
    TempDir dir;
    const std::vector<ImeEntry> entries = ImeEntries(DictFixture());
    WriteIfChanged(dir / "KORIN.MB", FcitxTable(entries));
    WriteIfChanged(dir / "KORIN9X.IME", IbusTableSource(entries));
    const std::string d = dir.path().string();
    // The first command compiles the table and the second dumps it back to text; joined by &&,
    // either one failing fails the check.
    ASSERT_EQ(std::system(("libime_tabledict '" + d + "/KORIN.MB' '" + d + "/korin.main.dict' && libime_tabledict -d '"
                              + d + "/korin.main.dict' '" + d + "/dump.txt'")
                              .c_str()),
        0);
    const std::string dump = ReadWholeFile(dir / "dump.txt");
    EXPECT_NE(dump.find("a4=p11+p21+p31+n11"), std::string::npos);
    // The line breaks on both sides demand a whole line. Without the first, "a 工" would also be
    // found inside "aaaa 工".
    for (const ImeEntry& e : entries)
        EXPECT_NE(dump.find("\n" + e.code + " " + e.text + "\n"), std::string::npos) << e.code << " " << e.text;

    ASSERT_EQ(std::system(("ibus-table-createdb -s '" + d + "/KORIN9X.IME' -n '" + d + "/korin.db' >/dev/null 2>&1").c_str()), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((d + "/korin.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Gives the first column of the first row. A failing query or an empty result gives an empty
    // string, which then fails the comparison.
    auto single = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The column's text belongs to the statement, so it is copied into value before this call
        // frees it.
        sqlite3_finalize(st);
        return value;
    };
    EXPECT_EQ(single("select count(*) from phrases"), std::to_string(entries.size()));
    // The same name in every locale, so that the configured name finds it.
    EXPECT_EQ(single("select val from ime where attr = 'name'"), "松风五笔");
    EXPECT_EQ(single("select val from ime where attr = 'name.zh_cn'"), "松风五笔");
    sqlite3_close(db);

    const std::string config = FcitxConfig();
    // The line break at the end makes sure the name stops there.
    EXPECT_NE(config.find("Name=松风五笔\n"), std::string::npos);
    EXPECT_NE(config.find("Addon=table\n"), std::string::npos);
}
