// One second of an idle English lesson: the countdown's tick and the live figures'
// refresh, followed by the repaint they cause. Under X the flush to the server comes on
// top.
#include "LessonWindow.h"

#include "progress/forms/LiveFiguresLabel.h"

using namespace zobu;

namespace {

void BM_IdleLessonSecond(benchmark::State& state)
{
    bench::LessonWindow window("countdown-tick", 1);
    TMainWForm& main = window.Main();
    auto* figures = main.findChild<LiveFiguresLabel*>("EnglishFigures");
    if (!figures || !main.LxTimer1->isActive()) {
        state.SkipWithError("the lesson did not start");
        return;
    }
    main.LxTimer1->stop();
    bench::TimeWithRepaint(state, [&] {
        main.LxTimer1Timer();
        figures->Refresh();
    });
}
BENCHMARK(BM_IdleLessonSecond)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return zobu::bench::RunWindowBenchmarks(argc, argv); }
