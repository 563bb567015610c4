// The whole record as one CSV file a teacher opens in a spreadsheet: four sections
// (practices, keys, roots, characters), each a title row, a header row and its rows,
// with an empty row between sections.
#include "progress/core/ProgressRecord.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/LocalClock.h"
#include "practice/core/LessonKind.h"
#include "practice/core/LxStat.h"
#include "progress/core/CsvText.h"
#include "progress/core/PageFigures.h"
#include "wubi/core/RootNames.h"
#include "wubi/core/WubiKeys.h"

#include <algorithm>
#include <map>

namespace zobu {

namespace {

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

std::string Number(double value)
{
    return Utf8(FormatHundredths(static_cast<float>(value)));
}

std::string Percent(double rate)
{
    return Number(rate * 100);
}

// The name a learner knows a lesson by: its button's caption without the full-width
// spaces that pad it ("中　级"), or the drill's or the test's title.
std::string LessonName(int kind)
{
    if (kind == kTestKind)
        return "随机测试";
    if (kind == kWeakRootsKind)
        return "薄弱字根练习";
    const LessonInfo* lesson = FindLesson(kind);
    if (!lesson)
        return "课程 " + std::to_string(kind);
    QString caption = QString::fromUtf8(lesson->buttonCaption.data(), static_cast<qsizetype>(lesson->buttonCaption.size()));
    caption.remove(QChar(0x3000));
    return Utf8(caption.simplified());
}

std::string KeyName(char key)
{
    return key == ' ' ? std::string("空格") : std::string(1, key);
}

// Keys used, the fewest, corrections, 码长 and 理论码长 of a Chinese practice or test;
// empty cells where nothing was counted (English and root drills, older records).
std::vector<std::string> KeyCells(const PracticeRecord& p)
{
    const bool chinese = p.group == PracticeGroup::Chinese || p.group == PracticeGroup::Test;
    if (!chinese || (!p.keysCounted && p.fewestKeys <= 0))
        return {"", "", "", "", ""};
    const auto perCharacter = [&](int keys) { return p.typed > 0 && keys > 0 ? Number(double(keys) / p.typed) : ""; };
    const std::string fewest = p.fewestKeys > 0 ? std::to_string(p.fewestKeys) : "";
    if (!p.keysCounted)
        return {"无法统计", fewest, "", "", perCharacter(p.fewestKeys)};
    return {std::to_string(p.keysUsed), fewest, std::to_string(p.corrections), perCharacter(p.keysUsed),
            perCharacter(p.fewestKeys)};
}

void AppendPractices(std::string& out, const ProgressRecord& record)
{
    AppendCsvRow(out, {"练习"});
    AppendCsvRow(out, {"开始时间", "类别", "课程", "用时（秒）", "录入字数", "正确字数", "错误字数",
                       "速度（字/分）", "正确率（%）", "击键数", "最少击键数", "回改次数", "码长", "理论码长"});
    // Years of practice name a few dozen lessons: each name is made once.
    std::map<int, std::string> lessonNames;
    record.ForEachPractice({}, [&](const PracticeRecord& p) {
        auto [name, added] = lessonNames.try_emplace(p.kind);
        if (added)
            name->second = LessonName(p.kind);
        std::vector<std::string> row{p.started.isValid() ? LocalTimeText(p.started.toMSecsSinceEpoch()) : std::string(),
                                     Utf8(GroupName(p.group)), name->second, std::to_string(p.seconds),
                                     std::to_string(p.typed), std::to_string(p.right), std::to_string(p.wrong),
                                     Number(p.speed), Number(p.accuracy)};
        for (std::string& cell : KeyCells(p))
            row.push_back(std::move(cell));
        AppendCsvRow(out, row);
    });
}

void AppendKeys(std::string& out, const std::vector<KeyFigure>& keys)
{
    AppendCsvRow(out, {"按键"});
    AppendCsvRow(out, {"按键", "录入次数", "错误次数", "错误率（%）", "平均用时（毫秒）"});
    for (const KeyFigure& k : keys) {
        AppendCsvRow(out, {KeyName(k.key), std::to_string(k.typed), std::to_string(k.wrong), Percent(k.ErrorRate()),
                           Number(k.meanMs)});
    }
}

// The upper-case key a root lies on, from the zone and position digits of its code.
std::string KeyOfRoot(const std::string& rootCode)
{
    const char letter = rootCode.size() == 4 ? KeyLetter(KeyIndex(rootCode[0] - '0', rootCode[1] - '0')) : '\0';
    return letter ? std::string(1, static_cast<char>(letter - 'a' + 'A')) : std::string();
}

// Worst first, so the roots to drill head the section. Each root by its key and its name,
// so a reader without the root font knows it.
void AppendRoots(std::string& out, std::vector<RootFigure> roots)
{
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RootFigure& a, const RootFigure& b) { return a.ErrorRate() > b.ErrorRate(); });
    AppendCsvRow(out, {"字根"});
    AppendCsvRow(out, {"键位", "字根", "正确次数", "错误次数", "错误率（%）"});
    for (const RootFigure& r : roots) {
        const std::string name = RootNameOfCode(r.rootCode);
        AppendCsvRow(out, {KeyOfRoot(r.rootCode), name.empty() ? "字根 " + r.rootCode : name, std::to_string(r.right),
                           std::to_string(r.wrong), Percent(r.ErrorRate())});
    }
}

void AppendCharacters(std::string& out, const std::vector<CharFigure>& characters)
{
    AppendCsvRow(out, {"汉字"});
    AppendCsvRow(out, {"汉字", "错误次数"});
    for (const CharFigure& c : characters)
        AppendCsvRow(out, {Utf8(c.character), std::to_string(c.wrong)});
}

// The characters and words typed with more keys than their shortest code needs head
// the section.
void AppendCharKeys(std::string& out, const std::vector<CharKeyFigure>& items)
{
    AppendCsvRow(out, {"字词击键"});
    AppendCsvRow(out, {"字词", "录入次数", "击键数", "最少击键数", "多用击键数"});
    for (const CharKeyFigure& c : items)
        AppendCsvRow(out, {Utf8(c.item), std::to_string(c.typed), std::to_string(c.keysUsed),
                           std::to_string(c.fewestKeys), std::to_string(c.keysUsed - c.fewestKeys)});
}

} // namespace

void ProgressRecord::ExportCsv(const std::filesystem::path& file) const
{
    std::string out = "\xEF\xBB\xBF";
    AppendPractices(out, *this);
    out += "\r\n";
    AppendKeys(out, Keys());
    out += "\r\n";
    AppendRoots(out, Roots());
    out += "\r\n";
    AppendCharacters(out, Characters());
    out += "\r\n";
    AppendCharKeys(out, CharKeys());
    WriteFileAtomically(file, out);
}

} // namespace zobu
