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

using namespace zobu;
using namespace zobu::test;

namespace {

using RecordEntryTest = PageTest;

// The record window opened from the system menu sits over the main window.
TEST_F(RecordEntryTest, SystemMenuOpensTheRecordWindow)
{
    QWidget* parent = nullptr;
    const auto ran = WhenModal<TProgressForm>([&](TProgressForm* form) {
        parent = form->parentWidget();
        form->CloseButton->click();
    });
    main->RecordItem->trigger();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(parent, main.get());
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
