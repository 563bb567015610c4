#include "PageFixture.h"

#include "common/ModalDriver.h"
#include "practice/forms/TChJBGForm.h"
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

// The report at the end of a practice carries "学习记录": it opens the record window
// over the report, and closing it leaves the report up.
TEST_F(RecordEntryTest, ReportOfAPracticeOpensTheRecordWindow)
{
    Start(1);
    TypeKeys(EnglishLine(0).substr(0, 6));
    bool overReport = false;
    bool reportStillUp = false;
    const auto ran = WhenModal<TChJBGForm>([&](TChJBGForm* report) {
        ASSERT_NE(report->RecordButton, nullptr);
        WhenModal<TProgressForm>([&](TProgressForm* form) {
            overReport = form->parentWidget() == report;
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
    EXPECT_FALSE(main->Busy);
}

} // namespace
