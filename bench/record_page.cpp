// Writing one page to the learner's record at a page turn: the practice's figures and
// a Chinese page's tally (180 characters with four roots each, a fifth of them wrong)
// in one transaction, in WAL mode.
#include "progress/core/ProgressRecord.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

PageTally ChinesePageTally()
{
    PageTally tally;
    for (int i = 0; i < 180; ++i) {
        const bool right = i % 5 != 0;
        tally.Character(QString(QChar(0x4E00 + i)), right);
        for (int r = 0; r < 4; ++r)
            tally.RootAnswer(std::to_string(1101 + (i * 7 + r * 13) % 400).substr(0, 4), right);
    }
    return tally;
}

void BM_WriteChinesePage(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("zobu-record-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    {
        ProgressRecord record(folder / "progress.sqlite");
        const PageTally tally = ChinesePageTally();
        PracticeRecord figures{.started = {}, .seconds = 60, .typed = 180, .right = 144, .wrong = 36};
        figures.id = record.WriteFirstPage(5, PracticeGroup::Chinese, QDateTime::currentDateTime(), figures, tally);
        for (auto _ : state) {
            ++figures.seconds;
            record.WritePage(figures, tally);
        }
    }
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(BM_WriteChinesePage)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
