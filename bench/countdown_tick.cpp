// One second of an idle English lesson in a real main window on the offscreen platform,
// with the installation data of build/ZOBU2005 (or the folder named by
// ZOBU_INSTALL_DIR) copied into a temporary folder: the countdown's tick and the
// live figures' refresh, followed by the repaint they cause. Counters p50_ms and p99_ms
// give the distribution of single seconds, cpu_p50_ms and cpu_p99_ms the main thread's
// CPU time for them. Under X the flush to the server comes on top.
#include "app/forms/TMainWForm.h"
#include "platform/forms/MessageBoxes.h"
#include "progress/forms/LiveFiguresLabel.h"

#include "LatencyCounters.h"

#include "BenchInstall.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

fs::path g_install;

struct InstallCopy {
    fs::path path = fs::temp_directory_path() / ("zobu-countdown-tick-" + std::to_string(getpid()));
    InstallCopy() { fs::copy(g_install, path, fs::copy_options::recursive | fs::copy_options::overwrite_existing); }
    ~InstallCopy() { fs::remove_all(path); }
};

void BM_IdleLessonSecond(benchmark::State& state)
{
    InstallCopy install;
    SetMessageHook([](MsgKind, const QString&, const QString&, MsgButtons) { return true; });
    setenv("XDG_DATA_HOME", install.path.c_str(), 1);
    {
        TMainWForm main(install.path);
        main.SysSetting.LxTime = 7200;
        main.SysSetting.LxBackMusic = false;
        main.SysSetting.LxKeyMusic = false;
        main.show();
        main.StartLesson(1);
        QApplication::processEvents();
        auto* figures = main.findChild<LiveFiguresLabel*>("EnglishFigures");
        if (!figures || !main.LxTimer1->isActive()) {
            state.SkipWithError("the lesson did not start");
            return;
        }
        main.LxTimer1->stop();
        std::vector<double> ms, cpu;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = bench::ThreadCpuMs();
            main.LxTimer1Timer();
            figures->Refresh();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            cpu.push_back(bench::ThreadCpuMs() - cpuStart);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        bench::SetLatencyCounters(state, std::move(ms));
        bench::SetLatencyCounters(state, std::move(cpu), "cpu_");
        main.Busy = false;
    }
    SetMessageHook(nullptr);
}
BENCHMARK(BM_IdleLessonSecond)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    g_install = zobu::bench::FindInstallation(argv[0], "ZOBU.FSW");
    if (g_install.empty())
        return 1;
    return zobu::bench::RunBenchmarks(argc, argv);
}
