// One keystroke on the Chinese page, end to end: an input-method commit of the next
// character goes through the edit, the line picture is redrawn, the hint slots are
// looked up and shown, and lines and pages move on as the learner types. The page
// runs in a real main window on the offscreen platform.
//
// The code table is ZOBU.FSW of the installation folder next to this program's build
// (build/ZOBU2005), or the file named by ZOBU_CODE_TABLE. Counters p50_ms and p99_ms
// give the distribution of single keystrokes on the wall clock, cpu_p50_ms and cpu_p99_ms
// of the main thread's CPU time (not stretched by other programs on a busy machine), and
// turn_p50_ms the keystrokes that turned the page (about one in a hundred, so the p99 of
// the others shows apart in key_p99_ms).
#include "app/forms/TMainWForm.h"
#include "platform/core/Cp936.h"
#include "platform/core/ReadOnlyFile.h"
#include "platform/forms/MessageBoxes.h"
#include "practice/core/KeyRect.h"
#include "wubi/core/CodeTable.h"

#include "LatencyCounters.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

fs::path CodeTablePath(const char* argv0)
{
    if (const char* env = std::getenv("ZOBU_CODE_TABLE"))
        return env;
    return fs::weakly_canonical(fs::absolute(argv0)).parent_path().parent_path() / "ZOBU2005" / "ZOBU.FSW";
}

// A practice text of the table's own words, about 20 000 bytes.
std::string WordsOfTable(const ReadOnlyFile& table)
{
    const std::uint64_t records = table.Size() / kCodeRecordSize;
    std::string text;
    for (std::uint64_t i = 0; records > 0 && text.size() < 20000; ++i) {
        std::string record(kCodeRecordSize, ' ');
        table.ReadAt(((i * 7919) % records) * kCodeRecordSize, record);
        text += CodeRecordKey(record);
    }
    return text;
}

fs::path g_table;

void BM_ChineseKeystroke(benchmark::State& state)
{
    const fs::path install = fs::temp_directory_path() / ("zobu-keystroke-" + std::to_string(getpid()));
    fs::create_directories(install);
    std::ofstream(install / "AdminPassword.txt") << "60291847\n";
    fs::copy_file(g_table, install / "ZOBU.FSW", fs::copy_options::overwrite_existing);
    WriteFileBytes(install / "ZOBU.KPF", EncodeKeyRects(std::vector<KeyRect>(kKeyRectCount, KeyRect{0, 0, 10, 10})));
    const std::string text = WordsOfTable(ReadOnlyFile(g_table));
    WriteFileBytes(install / "ZOBU.OV5", text);
    SetMessageHook([](MsgKind, const QString&, const QString&, MsgButtons) { return true; });
    // The learner's record of the typed pages goes into the temporary folder, not the
    // user's home.
    setenv("XDG_DATA_HOME", install.c_str(), 1);
    {
        TMainWForm main(install);
        main.SysSetting.LxTime = 7200;
        main.SysSetting.AutoHelp = true;
        main.show();
        main.StartLesson(5);
        QApplication::setActiveWindow(&main);
        QApplication::processEvents();

        const QString chars = FromCp936(text);
        std::vector<double> ms, cpu, turns, keys;
        QWidget* focus = nullptr;
        qsizetype next = 0;
        for (auto _ : state) {
            QInputMethodEvent commit;
            commit.setCommitString(chars.mid(next++ % chars.size(), 1));
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = bench::ThreadCpuMs();
            QApplication::sendEvent(focus = QApplication::focusWidget(), &commit);
            QApplication::processEvents();
            // Repaint now what the keystroke changed, as between two real keystrokes.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpu.push_back(bench::ThreadCpuMs() - cpuStart);
            // The page turned when the focus went back to a line above.
            const bool turned = QApplication::focusWidget()->property("Tag").toInt() < focus->property("Tag").toInt();
            (turned ? turns : keys).push_back(cpu.back());
            focus = QApplication::focusWidget();
        }
        bench::SetLatencyCounters(state, std::move(ms));
        bench::SetLatencyCounters(state, std::move(cpu), "cpu_");
        bench::SetLatencyCounters(state, std::move(keys), "key_");
        if (!turns.empty()) {
            std::sort(turns.begin(), turns.end());
            state.counters["turn_p50_ms"] = turns[turns.size() / 2];
            state.counters["turns"] = static_cast<double>(turns.size());
        }
        main.LxTimer1->stop();
        main.Busy = false;
    }
    SetMessageHook(nullptr);
    fs::remove_all(install);
}
BENCHMARK(BM_ChineseKeystroke)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_table = CodeTablePath(argv[0]);
    if (!fs::exists(g_table)) {
        std::fprintf(stderr, "no code table at %s (set ZOBU_CODE_TABLE)\n", g_table.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
