#include "PageFixture.h"

#include "common/ModalDriver.h"
#include "practice/forms/TChJBGForm.h"
#include "progress/forms/PracticeRecording.h"
#include "progress/forms/TProgressForm.h"

#include <QAction>
#include <QChartView>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace zobu;
using namespace zobu::test;

namespace {

using RecordEntryTest = PageTest;

// The record window opens over the main window from the system menu and from the
// column's button; during a practice the sound toggles take that button's place.
TEST_F(RecordEntryTest, SystemMenuAndColumnButtonOpenTheRecordWindow)
{
    const std::function<void()> openers[] = {[&] { main->RecordItem->trigger(); },
                                             [&] { main->RecordBtn->click(); }};
    for (const auto& open : openers) {
        QWidget* parent = nullptr;
        const auto ran = WhenModal<TProgressForm>([&](TProgressForm* form) {
            parent = form->parentWidget();
            form->CloseButton->click();
        });
        open();
        EXPECT_TRUE(*ran);
        EXPECT_EQ(parent, main.get());
    }
    ASSERT_TRUE(main->RecordBtn->isVisible());
    QApplication::setActiveWindow(main.get());
    Start(1);
    EXPECT_FALSE(main->RecordBtn->isVisible());
    EXPECT_TRUE(main->KPanel->isVisible());
    WhenModal<TChJBGForm>([](TChJBGForm* report) { report->OkPanelClick(); });
    Find<QPushButton>("BitBtn14")->click();
    EXPECT_TRUE(main->RecordBtn->isVisible());
}

int Points(const QChartView* view)
{
    int n = 0;
    for (QAbstractSeries* s : view->chart()->series())
        n += static_cast<int>(qobject_cast<QLineSeries*>(s)->count());
    return n;
}

// The report at the end of a practice carries "学习记录": it opens the record window
// over the report with one point per practice recorded, the one just ended among
// them; closing it leaves the report up.
TEST_F(RecordEntryTest, ReportOfAPracticeOpensTheRecordWindow)
{
    ProgressRecord* record = main->Recording->Record();
    ASSERT_NE(record, nullptr);
    const std::size_t before = record->Practices().size();
    Start(1);
    TypeKeys(EnglishLine(0).substr(0, 6));
    bool overReport = false;
    bool reportStillUp = false;
    int speedPoints = 0, accuracyPoints = 0;
    const auto ran = WhenModal<TChJBGForm>([&](TChJBGForm* report) {
        ASSERT_NE(report->RecordButton, nullptr);
        WhenModal<TProgressForm>([&](TProgressForm* form) {
            overReport = form->parentWidget() == report;
            speedPoints = Points(form->SpeedChart);
            accuracyPoints = Points(form->AccuracyChart);
            form->CloseButton->click();
        });
        report->RecordButton->click();
        reportStillUp = report->isVisible();
        report->OkPanelClick();
    });
    Find<QPushButton>("BitBtn14")->click();
    QApplication::setActiveWindow(main.get());
    EXPECT_TRUE(*ran);
    EXPECT_TRUE(reportStillUp);
    EXPECT_TRUE(overReport);
    EXPECT_EQ(record->Practices().size(), before + 1);
    EXPECT_EQ(speedPoints, static_cast<int>(before + 1));
    EXPECT_EQ(accuracyPoints, static_cast<int>(before + 1));
    EXPECT_FALSE(main->Busy);
}

} // namespace
