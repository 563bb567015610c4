#pragma once
// Benchmarks of the practice pages in a real main window on the offscreen platform. The
// installation data of build/ZOBU2005 (or the folder named by ZOBU_INSTALL_DIR) is
// copied into a temporary folder, where the window writes its settings and the learner's
// record; the lesson counts down two hours, without sounds; message boxes are answered
// at once.
#include "app/forms/TMainWForm.h"
#include "platform/forms/MessageBoxes.h"

#include "BenchInstall.h"
#include "BenchMain.h"
#include "LatencyCounters.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

namespace zobu::bench {

inline std::filesystem::path& InstallSource()
{
    static std::filesystem::path source;
    return source;
}

class LessonWindow {
public:
    // tag names the temporary folder; lesson is what StartLesson takes.
    LessonWindow(const char* tag, int lesson)
        : path_(std::filesystem::temp_directory_path() / (std::string("zobu-") + tag + "-" + std::to_string(getpid())))
    {
        std::filesystem::copy(InstallSource(), path_,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        SetMessageHook([](MsgKind, const QString&, const QString&, MsgButtons) { return true; });
        setenv("XDG_DATA_HOME", path_.c_str(), 1);
        main_.emplace(path_);
        main_->SysSetting.LxTime = 7200;
        main_->SysSetting.LxBackMusic = false;
        main_->SysSetting.LxKeyMusic = false;
        main_->show();
        main_->StartLesson(lesson);
        QApplication::processEvents();
    }
    ~LessonWindow()
    {
        main_->LxTimer1->stop();
        main_->Busy = false;
        main_.reset();
        SetMessageHook(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    LessonWindow(const LessonWindow&) = delete;
    LessonWindow& operator=(const LessonWindow&) = delete;

    TMainWForm& Main() { return *main_; }

private:
    std::filesystem::path path_;
    std::optional<TMainWForm> main_;
};

// Runs step once per iteration, with the repaint it causes; counters p50_ms and p99_ms
// give the distribution of single runs, cpu_p50_ms and cpu_p99_ms the main thread's CPU
// time for them.
inline void TimeWithRepaint(benchmark::State& state, const std::function<void()>& step)
{
    std::vector<double> ms, cpu;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        step();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        cpu.push_back(ThreadCpuMs() - cpuStart);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    SetLatencyCounters(state, std::move(ms));
    SetLatencyCounters(state, std::move(cpu), "cpu_");
}

// The main of a window benchmark program.
inline int RunWindowBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    InstallSource() = FindInstallation(argv[0], "ZOBU.FSW");
    if (InstallSource().empty())
        return 1;
    return RunBenchmarks(argc, argv);
}

} // namespace zobu::bench
