// Turning a page on the English page (three lines) and on the Chinese page (six lines)
// in a real main window on the offscreen platform, with the installation data of
// build/ZOBU2005 (or the folder named by ZOBU_INSTALL_DIR) copied into a temporary
// folder. A turn is the page's own handler (BitBtn13Click, BitBtn17Click) followed by
// the repaint it causes. Counters p50_ms and p99_ms give the distribution of single turns,
// cpu_p50_ms and cpu_p99_ms the main thread's CPU time for them.
#include "app/forms/TMainWForm.h"
#include "platform/forms/MessageBoxes.h"
#include "practice/forms/ChinesePage.h"
#include "practice/forms/EnglishPage.h"

#include "LatencyCounters.h"

#include "BenchInstall.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

fs::path g_install;

// A copy of the installation, removed afterwards: the window writes its settings and
// configuration into its folder.
struct InstallCopy {
    fs::path path = fs::temp_directory_path() / ("zobu-page-turn-" + std::to_string(getpid()));
    InstallCopy() { fs::copy(g_install, path, fs::copy_options::recursive | fs::copy_options::overwrite_existing); }
    ~InstallCopy() { fs::remove_all(path); }
};

template <class Page>
void TurnPages(benchmark::State& state, int lesson, QWidget* TMainWForm::*tabSheet, void (Page::*turn)())
{
    InstallCopy install;
    SetMessageHook([](MsgKind, const QString&, const QString&, MsgButtons) { return true; });
    // The learner's record of the turned pages goes into the copy, not the user's home.
    setenv("XDG_DATA_HOME", install.path.c_str(), 1);
    {
        TMainWForm main(install.path);
        main.SysSetting.LxTime = 7200;
        main.SysSetting.LxBackMusic = false;
        main.SysSetting.LxKeyMusic = false;
        main.show();
        main.StartLesson(lesson);
        QApplication::processEvents();
        auto* page = dynamic_cast<Page*>(main.PageOf(main.*tabSheet));
        if (!page) {
            state.SkipWithError("the practice page is not registered");
            return;
        }
        std::vector<double> ms, cpu;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = bench::ThreadCpuMs();
            (page->*turn)();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            cpu.push_back(bench::ThreadCpuMs() - cpuStart);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        bench::SetLatencyCounters(state, std::move(ms));
        bench::SetLatencyCounters(state, std::move(cpu), "cpu_");
        main.LxTimer1->stop();
        main.Busy = false;
    }
    SetMessageHook(nullptr);
}

void BM_EnglishPageTurn(benchmark::State& state)
{
    TurnPages<EnglishPage>(state, 2, &TMainWForm::TabSheet1, &EnglishPage::BitBtn13Click);
}
BENCHMARK(BM_EnglishPageTurn)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_ChinesePageTurn(benchmark::State& state)
{
    TurnPages<ChinesePage>(state, 5, &TMainWForm::TabSheet3, &ChinesePage::BitBtn17Click);
}
BENCHMARK(BM_ChinesePageTurn)->Iterations(500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    g_install = zobu::bench::FindInstallation(argv[0], "ZOBU.FSW");
    if (g_install.empty())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
