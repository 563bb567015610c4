// A damaged learner's record: any bytes as the record file. It opens (perhaps after
// being moved aside) or fails with the record's error; whatever it reads lies in range,
// each character in range, it exports, and a page written to it reads back.
#include "FuzzSupport.h"

#include "platform/core/Errors.h"
#include "progress/core/ProgressRecord.h"

#include <algorithm>

using namespace zobu;

namespace {

void CheckReadable(const ProgressRecord& record)
{
    for (const PracticeRecord& p : record.Practices()) {
        FUZZ_CHECK(p.group >= PracticeGroup::English && p.group <= PracticeGroup::Test);
        FUZZ_CHECK(p.seconds >= 0 && p.typed >= 0 && p.right >= 0 && p.wrong >= 0 && p.kind >= 0);
        FUZZ_CHECK(p.speed >= 0 && p.accuracy >= 0);
        FUZZ_CHECK(p.keysUsed >= 0 && p.fewestKeys >= 0 && p.corrections >= 0);
    }
    for (const CharKeyFigure& c : record.CharKeys())
        FUZZ_CHECK(!c.item.isEmpty() && c.typed > 0 && c.keysUsed >= 0 && c.fewestKeys >= 0);
    for (const CharReview& r : record.CharReviews())
        FUZZ_CHECK(!r.text.isEmpty() && r.step >= 0 && r.step <= kLearnedStep && r.misses >= 0);
    (void)record.LessonState("open-keys");
    for (const KeyFigure& k : record.Keys())
        FUZZ_CHECK(k.key >= 0x20 && k.key <= 0x7E && k.wrong <= k.typed && k.ErrorRate() <= 1.0);
    for (const RootFigure& r : record.Roots())
        FUZZ_CHECK(r.rootCode.size() == 4 && r.right >= 0 && r.wrong >= 0);
    for (const CharFigure& c : record.Characters())
        FUZZ_CHECK(!c.character.isEmpty() && c.character.size() <= 2 && c.wrong > 0);
    const auto csv = fuzz::Folder() / "record.csv";
    record.ExportCsv(csv);
    FUZZ_CHECK(fuzz::ReadAll(csv).rfind("\xEF\xBB\xBF", 0) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A folder per input: a damaged file is moved aside beside the record.
    const auto folder = fuzz::Folder() / "record";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "progress.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        ProgressRecord record(file);
        CheckReadable(record);
        const PracticeRecord figures{.seconds = 30, .typed = 10, .right = 9, .wrong = 1, .speed = 18, .accuracy = 90};
        PageTally page;
        page.Key('q', false, 100);
        const QDateTime started(QDate(2999, 1, 1), QTime(0, 0));
        const std::int64_t id = record.WriteFirstPage(2, PracticeGroup::English, started, figures, page);
        const auto practices = record.Practices(started);
        FUZZ_CHECK(std::any_of(practices.begin(), practices.end(), [&](const PracticeRecord& p) {
            return p.id == id && p.typed == 10 && p.right == 9 && p.seconds == 30 && p.started == started;
        }));
        CheckReadable(record);
    } catch (const ZobuError&) {
        // Not a record that can be used, and not one that can be replaced.
    }
    return 0;
}
