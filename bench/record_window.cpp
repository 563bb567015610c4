// The record window on a learner record of years: 100 000 practices (five years at
// 55 a day) written through the record's own code, then the time to show each range
// of "学习记录" (reading the record, filling both charts and drawing them) with the
// heap it keeps while shown, and the time to export the whole record as CSV.
//
// The record is built once per machine and kept in the temporary folder
// (zobu-record-window-100000.sqlite); delete it to build it again.
#include "BenchInstall.h"
#include "BenchMain.h"

#include "progress/core/ProgressRecord.h"
#include "progress/forms/TProgressForm.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <malloc.h>
#include <memory>
#include <unistd.h>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

constexpr int kPractices = 100000;
fs::path g_install;

// Five years of practice up to now: 55 a day between 8 and 22 o'clock, the groups in
// turn, speeds and accuracies that wander.
void FillRecord(const fs::path& file)
{
    const fs::path building = file.string() + ".building";
    fs::remove(building);
    {
        ProgressRecord record(building);
        PageTally tally;
        tally.Key('a', true, 200);
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime first = now.addDays(-kPractices / 55);
        for (int i = 0; i < kPractices; ++i) {
            const QDateTime started = first.addDays(i / 55).addSecs(8 * 3600 + (i % 55) * 900);
            const auto group = static_cast<PracticeGroup>(1 + i % 4);
            PracticeRecord figures{.started = started, .group = group, .seconds = 300, .typed = 200};
            figures.right = 160 + (i * 7) % 40;
            figures.wrong = figures.typed - figures.right;
            figures.speed = 20 + (i * 13) % 60 + i / 2000.0;
            figures.accuracy = 100.0 * figures.right / figures.typed;
            record.WriteFirstPage(1, group, started, figures, tally);
        }
    }
    for (const char* side : {"-wal", "-shm"})
        fs::remove(building.string() + side);
    fs::rename(building, file);
}

fs::path RecordFile()
{
    const fs::path file = fs::temp_directory_path() / "zobu-record-window-100000.sqlite";
    if (!fs::exists(file))
        FillRecord(file);
    return file;
}

double HeapMiB()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Shows the range chosen in a record window opened on the big record, and draws both
// charts once, as the window does when it is on the screen.
void BM_ShowRange(benchmark::State& state)
{
    ProgressRecord record(RecordFile());
    TProgressForm form(nullptr, record, g_install);
    form.resize(760, 520);
    const int range = static_cast<int>(state.range(0));
    const int other = range == 0 ? 1 : 0;
    double heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.RangeBox->setCurrentIndex(other);
        const double before = HeapMiB();
        state.ResumeTiming();
        form.RangeBox->setCurrentIndex(range);
        benchmark::DoNotOptimize(form.SpeedChart->grab());
        benchmark::DoNotOptimize(form.AccuracyChart->grab());
        state.PauseTiming();
        heap = HeapMiB() - before;
        state.ResumeTiming();
    }
    state.counters["extra_heap_MiB"] = heap;
}

void BM_Export(benchmark::State& state)
{
    ProgressRecord record(RecordFile());
    const fs::path out = fs::temp_directory_path() / ("zobu-record-export-" + std::to_string(getpid()) + ".csv");
    for (auto _ : state)
        record.ExportCsv(out);
    state.counters["MiB"] = static_cast<double>(fs::file_size(out)) / (1024.0 * 1024.0);
    fs::remove(out);
}

} // namespace

// 0: 最近一周, 1: 最近一月, 2: 全部
BENCHMARK(BM_ShowRange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_install = bench::FindInstallation(argv[0], "EnglishKeyboard.bmp");
    return bench::RunBenchmarks(argc, argv);
}
