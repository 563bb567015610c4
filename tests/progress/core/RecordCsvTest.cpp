#include "progress/core/ProgressRecord.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"
#include "progress/core/CsvText.h"

#include <gtest/gtest.h>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads CSV the way a spreadsheet program does (RFC 4180).
Rows ParseCsv(const std::string& text)
{
    Rows rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    rows.pop_back(); // after the last CR LF
    return rows;
}

} // namespace

TEST(RecordCsv, FieldsAreQuotedOnlyWhereNeeded)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"}, {"我们", "我们"}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""}, {" ", "\" \""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.in), c.out) << c.in;
}

TEST(RecordCsv, TheWholeRecordRoundTripsWithChineseText)
{
    TempDir dir;
    ProgressRecord record(dir / "progress.sqlite");
    const auto id = record.BeginPractice(6, PracticeGroup::Chinese, QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7)));
    const PracticeRecord figures{
        .id = id, .started = {}, .seconds = 125, .typed = 50, .right = 45, .wrong = 5, .speed = 21.6f, .accuracy = 90.0f};
    PageTally page;
    page.Key(',', false, 100);
    page.Key('"', true, 300);
    page.Key(' ', true, 50);
    page.Character(QStringLiteral("键"), false);
    page.RootAnswer("1101", true);
    page.RootAnswer("2201", false);
    record.WritePage(figures, page);

    const fs::path csv = dir / "记录.csv";
    record.ExportCsv(csv);
    const std::string bytes = ReadBytes(csv);
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    const Rows rows = ParseCsv(bytes.substr(3));
    const Rows expected = {
        {"练习"},
        {"开始时间", "类别", "课程", "用时（秒）", "录入字数", "正确字数", "错误字数", "速度（字/分）", "正确率（%）"},
        {"2026-12-15 09:05:07", "汉字", "二级简码", "125", "50", "45", "5", "21.60", "90.00"},
        {""},
        {"按键"},
        {"按键", "录入次数", "错误次数", "错误率（%）", "平均用时（毫秒）"},
        {"空格", "1", "0", "0.00", "50.00"},
        {"\"", "1", "0", "0.00", "300.00"},
        {",", "1", "1", "100.00", "100.00"},
        {""},
        {"字根"},
        {"字根编码", "键位", "正确次数", "错误次数", "错误率（%）"},
        {"2201", "J", "0", "1", "100.00"},
        {"1101", "G", "1", "0", "0.00"},
        {""},
        {"汉字"},
        {"汉字", "错误次数"},
        {"键", "1"},
    };
    EXPECT_EQ(rows, expected);

    EXPECT_THROW(record.ExportCsv(dir / "no/such/folder/x.csv"), std::runtime_error);
}
