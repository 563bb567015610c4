#include "RecordFixture.h"

#include "common/FileBytes.h"
#include "common/ModalDriver.h"
#include "platform/forms/FileDialogs.h"
#include "practice/forms/TChJBGForm.h"
#include "progress/forms/TProgressForm.h"

#include <QAreaSeries>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zobu;
using namespace zobu::test;

namespace {

using RecordWindowTest = RecordTest;

const QString kEnglish = QString::fromUtf8("英文");
const QString kChinese = QString::fromUtf8("汉字");

// "学习记录" on the report opens the record window over it, one point per practice
// in the speed and accuracy charts, and in the 码长 chart one per practice whose keys
// were counted; closing it goes back to the report. The button takes a strip of
// its own: no control of the report moves or is covered.
TEST_F(RecordWindowTest, ReportButtonOpensOnePointPerPractice)
{
    const QDateTime now = QDateTime::currentDateTime();
    AddPractice(PracticeGroup::English, now.addSecs(-7200), 42, 95.5);
    AddPractice(PracticeGroup::Chinese, now.addSecs(-3600), 18, 88, {}, 250);
    AddPractice(PracticeGroup::English, now.addSecs(-60), 45, 97);

    TChJBGForm report(nullptr);
    const QRect okPlace = report.OkPanel->geometry();
    report.ShowRecordButton([this](QWidget* parent) { ShowProgressForm(parent, *record, install.path()); });
    ASSERT_NE(report.RecordButton, nullptr);
    EXPECT_EQ(report.OkPanel->geometry(), okPlace);
    for (QWidget* w : report.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != report.RecordButton && w != report.Image3) {
            EXPECT_FALSE(w->geometry().intersects(report.RecordButton->geometry())) << w->objectName().toStdString();
        }
    }
    EXPECT_TRUE(report.rect().contains(report.RecordButton->geometry()));

    report.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
    std::map<QString, int> speed, accuracy, keyLength;
    QWidget* parent = nullptr;
    const auto ran = WhenModal<TProgressForm>([&](TProgressForm* form) {
        speed = ChartPoints(form->SpeedChart);
        accuracy = ChartPoints(form->AccuracyChart);
        keyLength = ChartPoints(form->KeyLengthChart);
        parent = form->parentWidget();
        form->CloseButton->click();
    });
    report.RecordButton->click();
    EXPECT_TRUE(*ran);
    const std::map<QString, int> expected{{kEnglish, 2}, {kChinese, 1}};
    EXPECT_EQ(speed, expected);
    EXPECT_EQ(accuracy, expected);
    EXPECT_EQ(keyLength, (std::map<QString, int>{{kChinese, 1}}));
    EXPECT_EQ(parent, &report);
    EXPECT_TRUE(report.isVisible());
}

// The range selector shows the last week, the last month or everything.
TEST_F(RecordWindowTest, RangeSelectorFilters)
{
    const QDateTime now(QDate(2026, 6, 30), QTime(12, 0));
    AddPractice(PracticeGroup::English, now.addDays(-3), 40, 90);
    AddPractice(PracticeGroup::English, now.addDays(-20), 35, 85);
    AddPractice(PracticeGroup::Test, now.addDays(-100), 20, 80);

    TProgressForm form(nullptr, *record, install.path());
    form.Now = [now] { return now; };
    const std::map<QString, int> shown[] = {
        {{kEnglish, 1}}, {{kEnglish, 2}}, {{kEnglish, 2}, {QString::fromUtf8("测试"), 1}}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        form.RangeBox->setCurrentIndex(i);
        form.RangeBoxChange(); // the same index again sends no change
        EXPECT_EQ(ChartPoints(form.SpeedChart), shown[i]);
        EXPECT_EQ(ChartPoints(form.AccuracyChart), shown[i]);
    }
}

// Over more than a month a point stands for a day, with the band of its spread
// behind the line and left out of the legend; the line has no marker per point.
TEST_F(RecordWindowTest, LongRangesChartOnePointPerDay)
{
    const QDateTime now(QDate(2026, 6, 30), QTime(20, 0));
    AddPractice(PracticeGroup::English, now.addDays(-60), 20, 80);
    AddPractice(PracticeGroup::English, now.addSecs(-3600), 40, 90);
    AddPractice(PracticeGroup::English, now.addSecs(-7200), 30, 95);

    TProgressForm form(nullptr, *record, install.path());
    form.Now = [now] { return now; };
    form.RangeBox->setCurrentIndex(2);
    EXPECT_EQ(ChartPoints(form.SpeedChart), (std::map<QString, int>{{kEnglish, 2}}));
    int bands = 0;
    for (QAbstractSeries* s : form.SpeedChart->chart()->series()) {
        if (auto* band = qobject_cast<QAreaSeries*>(s)) {
            ++bands;
            EXPECT_EQ(band->upperSeries()->at(1).y(), 37.5);  // the upper quartile of 30 and 40
            for (QLegendMarker* marker : form.SpeedChart->chart()->legend()->markers(band))
                EXPECT_FALSE(marker->isVisible());
        } else {
            EXPECT_FALSE(static_cast<QLineSeries*>(s)->pointsVisible());
        }
    }
    EXPECT_EQ(bands, 1);
}

// The export writes the file chosen as UTF-8 with a BOM; a cancelled chooser writes
// nothing; a file that cannot be written is told in an error box.
TEST_F(RecordWindowTest, ExportWritesTheFileChosen)
{
    AddPractice(PracticeGroup::Chinese, QDateTime::currentDateTime(), 18, 88);
    TProgressForm form(nullptr, *record, install.path());
    struct Case {
        const char* name;
        QStringList chosen;
        bool written;
        std::size_t errors;
    };
    const std::filesystem::path good = data / "学习记录.csv";
    const Case cases[] = {
        {"cancelled", {}, false, 0},
        {"chosen", {QString::fromStdString(good.string())}, true, 0},
        {"folder missing", {QString::fromStdString((data / "missing" / "x.csv").string())}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(good);
        errors.clear();
        SetFileDialogHook([&](const QString&) { return c.chosen; });
        form.ExportButton->click();
        SetFileDialogHook({});
        EXPECT_EQ(std::filesystem::exists(good), c.written);
        if (c.written) {
            EXPECT_EQ(ReadBytes(good).substr(0, 3), "\xEF\xBB\xBF");
        }
        EXPECT_EQ(errors.size(), c.errors);
    }
}

} // namespace
