// What background music and key sounds cost, through the program's own media player and
// the audio driver SDL picks (SDL_AUDIODRIVER chooses another; the silent "dummy" driver
// when none works), with the installation data of build/ZOBU2005 (or ZOBU_INSTALL_DIR).
//   BM_MusicPiece/k       plays ZOBU.MU<k> for a few seconds: cpu_ms_per_s is the CPU the
//                         whole process spends per second of music (the audio thread's work)
//   BM_KeySoundAfterRest  the key sound played after the device has closed in a quiet
//                         spell: p50_ms/p99_ms is the time Play takes to open the device
//                         again, on top of one device buffer (46 ms) until the sound is heard
#include "platform/core/MediaPlayer.h"

#include "LatencyCounters.h"

#include "BenchInstall.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <time.h>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

fs::path g_install;

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs the event loop for ms milliseconds, or until done holds (checked every 10 ms).
void RunEventsFor(int ms, const std::function<bool()>& done = nullptr)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (clock.elapsed() >= ms || (done && done()))
            loop.quit();
    });
    check.setTimerType(Qt::PreciseTimer);
    check.start(done ? 10 : ms);
    loop.exec();
}

void BM_MusicPiece(benchmark::State& state)
{
    MediaPlayer player;
    player.Open(g_install / ("ZOBU.MU" + std::to_string(state.range(0))));
    player.Play();
    RunEventsFor(1000); // the first notes load their samples
    constexpr int kMeasureMs = 4000;
    double cpu = 0;
    double wall = 1;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double start = ProcessCpuMs();
        RunEventsFor(kMeasureMs);
        cpu = ProcessCpuMs() - start;
        wall = static_cast<double>(clock.elapsed());
    }
    const bool played = player.Mode() == PlayerMode::Playing;
    player.Close();
    if (!played)
        state.SkipWithError("the piece ended before the measurement did");
    state.counters["cpu_ms_per_s"] = cpu * 1000 / wall;
}
BENCHMARK(BM_MusicPiece)->DenseRange(1, 8)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_KeySoundAfterRest(benchmark::State& state)
{
    MediaPlayer::SetRestDelay(std::chrono::milliseconds(50));
    MediaPlayer key;
    key.Open(g_install / "Key.wav");
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        RunEventsFor(2000, [] { return !MediaPlayer::DeviceAwake(); });
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        key.Rewind();
        key.Play();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    bench::SetLatencyCounters(state, std::move(ms));
}
BENCHMARK(BM_KeySoundAfterRest)->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_install = zobu::bench::FindInstallation(argv[0], "ZOBU.MU1");
    if (g_install.empty())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
