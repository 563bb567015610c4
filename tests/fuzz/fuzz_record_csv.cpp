// The learner's record as CSV reads back equal for any text: a row of any fields reads back
// as those fields (RFC 4180 with a lenient reader's trimming), and the characters of a record
// come back one row each with their counts.
#include "FuzzSupport.h"

#include "common/CsvReader.h"
#include "progress/core/CsvText.h"
#include "progress/core/ProgressRecord.h"

#include <QStringDecoder>

#include <algorithm>
#include <map>

using namespace zobu;

namespace {

void FieldsReadBack(std::string_view bytes)
{
    std::vector<std::string> fields(1);
    for (const char c : bytes) {
        if (c == '\x1F')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    std::string out;
    AppendCsvRow(out, fields);
    FUZZ_CHECK(csvreader::ParseCsv(out) == csvreader::Rows{fields});
}

// Each pair of bytes is one UTF-16 unit; a surrogate pair makes one character.
void CharactersReadBack(std::string_view bytes)
{
    std::vector<QString> characters;
    for (std::size_t i = 0; i + 1 < bytes.size() && characters.size() < 24; i += 2) {
        const QChar unit(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit.isLowSurrogate() && !characters.empty() && characters.back().size() == 1 && characters.back()[0].isHighSurrogate())
            characters.back() += unit;
        else
            characters.emplace_back(unit);
    }
    if (characters.empty())
        return;
    const auto file = fuzz::Folder() / "csv-record.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
    ProgressRecord record(file);
    const auto id = record.BeginPractice(6, PracticeGroup::Chinese, QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    PageTally page;
    std::map<std::string, int> expected; // as the record holds them: UTF-8 text
    for (std::size_t i = 0; i < characters.size(); ++i)
        for (std::size_t k = 0; k <= i; ++k) {
            page.Character(characters[i], false);
            ++expected[characters[i].toUtf8().toStdString()];
        }
    record.WritePage({.id = id, .started = {}, .seconds = 60, .typed = 1, .right = 0, .wrong = 1}, page);
    record.ExportCsv(fuzz::Folder() / "record.csv");

    const std::string csv = fuzz::ReadAll(fuzz::Folder() / "record.csv");
    FUZZ_CHECK(csv.starts_with("\xEF\xBB\xBF"));
    const csvreader::Rows rows = csvreader::ParseCsv(csv.substr(3));
    const auto heading = std::find(rows.begin(), rows.end(), std::vector<std::string>{"汉字", "错误次数"});
    FUZZ_CHECK(heading != rows.end());
    csvreader::Rows wanted;
    for (const auto& [text, wrong] : expected)
        wanted.push_back({text, std::to_string(wrong)});
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return std::stoi(a[1]) > std::stoi(b[1]); });
    // The text as it reads back from UTF-8, a leading U+FEFF kept.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // The section's rows run to the blank row or title of the next section.
    const auto end = std::find_if(heading + 1, rows.end(), [](const auto& row) { return row.size() != 2; });
    csvreader::Rows got(heading + 1, end);
    for (auto& row : wanted)
        row[0] = QString(utf8.decode(QByteArray::fromStdString(row[0]))).toUtf8().toStdString();
    FUZZ_CHECK(got == wanted);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);
    FieldsReadBack(bytes);
    CharactersReadBack(bytes);
    return 0;
}
