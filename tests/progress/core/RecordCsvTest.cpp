/*
 * Checks the CSV export, from the quoting of a single field to a whole record written out and
 * parsed back. A record is filled through WritePage, WriteFirstPage and a little raw SQL, then
 * exported, and the parsed rows are compared with a full table of expected ones. That table
 * therefore fixes the section order, the sorting, the readable names and the number formats all at
 * once.
 */
#include "progress/core/ProgressRecord.h"

#include "common/CsvReader.h"
#include "common/FileBytes.h"
#include "common/TempDir.h"
#include "progress/core/CsvText.h"
#include "progress/core/PageFigures.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace zobu;
namespace fs = std::filesystem;

using csvreader::ParseCsv;
using csvreader::Rows;

TEST(RecordCsv, FieldsAreQuotedOnlyWhereNeeded)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"}, {"我们", "我们"}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""}, {" ", "\" \""}, {"", ""}, {"中　级", "中　级"},
        {"\t", "\"\t\""}, {"　", "\"　\""}, {"键　", "\"键　\""}, {"\xEF\xBB\xBF课", "\"\xEF\xBB\xBF课\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.in), c.out) << c.in;
}

// Every name reads without the program: lessons by the names the learner knows, roots
// by key and name; every character comes back once with its count, whatever it is.
TEST(RecordCsv, TheWholeRecordRoundTripsWithReadableNames)
{
    TempDir dir;
    ProgressRecord record(dir / "progress.sqlite");
    const auto id = record.BeginPractice(6, PracticeGroup::Chinese, QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7)));
    // The last two columns are keys per character: 120 / 50 = 2.40 used and 100 / 50 = 2.00 at the
    // fewest.
    const PracticeRecord figures{
        .id = id, .started = {}, .seconds = 125, .typed = 50, .right = 45, .wrong = 5, .speed = 21.6f, .accuracy = 90.0f,
        .keysUsed = 120, .fewestKeys = 100, .corrections = 3, .keysCounted = true};
    PageTally page;
    page.Key(',', false, 100);
    page.Key('"', true, 300);
    page.Key(' ', true, 50);
    page.Character(QStringLiteral("键"), false);
    page.Character(QStringLiteral("\u3000"), false);
    page.Character(QStringLiteral("\uFEFF"), false);
    page.Character(QStringLiteral("\""), false);
    page.RootAnswer("1101", true);
    page.RootAnswer("2201", false);
    page.RootAnswer("1304", false);
    // 1100 is no root but an identification code and gets a name of its own. 5599 has no name, so
    // the export falls back to its number.
    page.RootAnswer("1100", false);
    page.RootAnswer("5599", false);
    page.CharacterKeys(QStringLiteral("经济"), 5, 4);
    page.CharacterKeys(QStringLiteral("中"), 2, 2);
    record.WritePage(figures, page);
    const PracticeRecord one{.started = {}, .seconds = 60, .typed = 10, .right = 10, .speed = 10, .accuracy = 100};
    // The start second is kind % 60, so 99 starts at second 39 and its row comes before that of
    // 45: rows follow the time, not the order of writing.
    for (const int kind : {2, 45, 0, 99}) {
        PracticeRecord r = one;
        // With 25 fewest keys for 10 characters the export still gives 2.50, but says 无法统计 for the
        // keys used. With 0 the key columns stay empty.
        r.fewestKeys = kind == 0 ? 25 : 0; // a test whose keys could not be counted
        record.WriteFirstPage(kind, GroupOfKind(kind), QDateTime(QDate(2026, 12, 16), QTime(8, 0, kind % 60)), r,
                              PageTally());
    }
    // Two texts that are not UTF-8 read as the same character, each in a row of its own.
    sqlite3* db = nullptr;
    // A second connection while the record is still open; it is closed again before the export
    // reads the rows.
    ASSERT_EQ(sqlite3_open(fs::path(dir / "progress.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO char_sums VALUES(CAST(X'FF' AS TEXT), 0, 2);"
                               "INSERT INTO char_sums VALUES(CAST(X'FE' AS TEXT), 0, 3);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const fs::path csv = dir / "记录.csv";
    record.ExportCsv(csv);
    const std::string bytes = ReadBytes(csv);
    // The file opens with a UTF-8 byte order mark. It is cut off before parsing, or it would
    // become part of the first field.
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    const Rows rows = ParseCsv(bytes.substr(3));
    // Keys go by character code. Roots go by error rate, worst first, then by code, so 1100 leads
    // and 1101, without a mistake, ends the list. Characters go by wrong count, ties by their
    // bytes. A row with one empty field is the blank line between sections.
    const Rows expected = {
        {"练习"},
        {"开始时间", "类别", "课程", "用时（秒）", "录入字数", "正确字数", "错误字数", "速度（字/分）", "正确率（%）",
         "击键数", "最少击键数", "回改次数", "码长", "理论码长"},
        {"2026-12-15 09:05:07", "汉字", "二级简码", "125", "50", "45", "5", "21.60", "90.00", "120", "100", "3", "2.40",
         "2.00"},
        {"2026-12-16 08:00:00", "测试", "随机测试", "60", "10", "10", "0", "10.00", "100.00", "无法统计", "25", "", "",
         "2.50"},
        {"2026-12-16 08:00:02", "英文", "中级", "60", "10", "10", "0", "10.00", "100.00", "", "", "", "", ""},
        {"2026-12-16 08:00:39", "测试", "课程 99", "60", "10", "10", "0", "10.00", "100.00", "", "", "", "", ""},
        {"2026-12-16 08:00:45", "字根", "薄弱字根练习", "60", "10", "10", "0", "10.00", "100.00", "", "", "", "", ""},
        {""},
        {"按键"},
        {"按键", "录入次数", "错误次数", "错误率（%）", "平均用时（毫秒）"},
        {"空格", "1", "0", "0.00", "50.00"},
        {"\"", "1", "0", "0.00", "300.00"},
        {",", "1", "1", "100.00", "100.00"},
        {""},
        {"字根"},
        {"键位", "字根", "正确次数", "错误次数", "错误率（%）"},
        {"G", "识别码（横，左右型）", "0", "1", "100.00"},
        {"D", "羊底", "0", "1", "100.00"},
        {"J", "日", "0", "1", "100.00"},
        {"X", "字根 5599", "0", "1", "100.00"},
        {"G", "王", "1", "0", "0.00"},
        {""},
        {"汉字"},
        {"汉字", "错误次数"},
        {"\xEF\xBF\xBD", "3"},
        {"\xEF\xBF\xBD", "2"},
        {"\"", "1"},
        {"\xE3\x80\x80", "1"},
        {"键", "1"},
        {"\xEF\xBB\xBF", "1"},
        {""},
        {"字词击键"},
        {"字词", "录入次数", "击键数", "最少击键数", "多用击键数"},
        {"经济", "1", "5", "4", "1"},
        {"中", "1", "2", "2", "0"},
    };
    EXPECT_EQ(rows, expected);

    // Unlike the record's own folder, a missing export folder is not created; the export throws.
    EXPECT_THROW(record.ExportCsv(dir / "no/such/folder/x.csv"), std::runtime_error);
}
