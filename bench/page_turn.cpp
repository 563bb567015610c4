// Turning a page on the English page (three lines) and on the Chinese page (six lines)
// in a lesson window (see LessonWindow.h). A turn is the page's own handler
// (BitBtn13Click, BitBtn17Click) followed by the repaint it causes.
#include "LessonWindow.h"

#include "practice/forms/ChinesePage.h"
#include "practice/forms/EnglishPage.h"

using namespace zobu;

namespace {

template <class Page>
void TurnPages(benchmark::State& state, int lesson, QWidget* TMainWForm::*tabSheet, void (Page::*turn)())
{
    bench::LessonWindow window("page-turn", lesson);
    TMainWForm& main = window.Main();
    auto* page = dynamic_cast<Page*>(main.PageOf(main.*tabSheet));
    if (!page) {
        state.SkipWithError("the practice page is not registered");
        return;
    }
    bench::TimeWithRepaint(state, [&] { (page->*turn)(); });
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

int main(int argc, char** argv) { return zobu::bench::RunWindowBenchmarks(argc, argv); }
