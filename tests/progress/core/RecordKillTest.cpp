#include "progress/core/ProgressRecord.h"

#include "common/KillWhileWriting.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zobu;

// Each page adds one typed key and one typed character to its practice in the same
// transaction, so a record left by a kill must show as many keys as the practices
// show characters: the old state or the new, never half a page.
TEST(RecordKill, AKillLosesAtMostThePageBeingWritten)
{
    TempDir dir;
    const auto file = dir / "progress.sqlite";
    std::unique_ptr<ProgressRecord> writer; // opened in each child
    std::int64_t id = 0;
    int lastTotal = 0;
    const int caught = test::KillWhileWriting(
        [&](unsigned i) {
            if (i == 0) {
                writer = std::make_unique<ProgressRecord>(file);
                id = writer->BeginPractice(1, PracticeGroup::English, QDateTime::currentDateTime());
            }
            PracticeRecord figures;
            figures.id = id;
            figures.typed = static_cast<int>(i) + 1;
            figures.right = figures.typed;
            PageTally page;
            page.Key('k', true, 5);
            writer->WritePage(figures, page);
        },
        [&] {
            ProgressRecord record(file);
            ASSERT_FALSE(record.MovedAside());
            int typed = 0;
            for (const PracticeRecord& p : record.Practices())
                typed += p.typed;
            const auto keys = record.Keys();
            const int keyTotal = keys.empty() ? 0 : keys[0].typed;
            ASSERT_EQ(keyTotal, typed);
            ASSERT_GE(typed, lastTotal);
            lastTotal = typed;
        },
        {.rounds = 40, .maxDelay = std::chrono::microseconds(60000), .seed = 15});
    EXPECT_GT(caught, 10);
}
