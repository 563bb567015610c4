#include "PageFixture.h"

#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"
#include "practice/forms/PracticeEdit.h"
#include "practice/forms/TChJBGForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using namespace zobu;
using namespace zobu::test;

namespace {

using ReportTest = PageTest;

// 120 bytes right and 12 wrong after 90 seconds, on either page.
TEST_F(ReportTest, EndActionReportsThePracticeInCharacters)
{
    struct Case {
        int kind;
        const char* endButton;
        std::function<void(ReportTest&)> type;
        std::map<std::string, QString> shown;
    };
    const Case cases[] = {
        {1, "BitBtn14",
         [](ReportTest& t) { t.TypeKeys(EnglishLine(0) + EnglishLine(1) + std::string(12, 'Z')); },
         {{"SumLabel", "132"}, {"RnoLabel", "120"}, {"WnoLabel", "12"}, {"RLiLabel", "90.91"},
          {"WLiLabel", "9.09"}, {"AvgNoLabel", "80.00"}, {"Label9", QString::fromUtf8("01分30秒")}}},
        {5, "BitBtn18",
         [](ReportTest& t) {
             t.Commit(ChineseLine(0));
             t.Commit(ChineseLine(1));
             t.Commit("巾巾巾巾巾巾");
         },
         {{"SumLabel", "66"}, {"RnoLabel", "60"}, {"WnoLabel", "6"}, {"RLiLabel", "90.91"},
          {"WLiLabel", "9.09"}, {"AvgNoLabel", "40.00"}, {"Label9", QString::fromUtf8("01分30秒")},
          // Text committed without a composition: the keys are not known. The fewest keys
          // of the 66 characters typed are 64: kywd for 中文人民大会, one key for each other.
          {"KeyFiguresLabel", QString::fromUtf8("速度 40.00 字/分　击键：无法统计　回改 0　错字 6\n"
                                                "码长：无法统计（输入法未显示编码过程）　理论码长 0.97")}}},
        // 巾 for 中, whose trail byte could lead: the right characters after it count right.
        {5, "BitBtn18", [](ReportTest& t) { t.Commit("巾文人民大"); },
         {{"SumLabel", "5"}, {"RnoLabel", "4"}, {"WnoLabel", "1"}, {"RLiLabel", "80.00"},
          {"WLiLabel", "20.00"}, {"AvgNoLabel", "2.67"}, {"Label9", QString::fromUtf8("01分30秒")},
          {"KeyFiguresLabel", QString::fromUtf8("速度 2.67 字/分　击键：无法统计　回改 0　错字 1\n"
                                                "码长：无法统计（输入法未显示编码过程）　理论码长 1.00")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Start(c.kind);
        c.type(*this);
        main->Session.SetRemain(main->Session.Total() - 90);
        EXPECT_EQ(RunToReport([&] { Find<QPushButton>(c.endButton)->click(); }), c.shown);
        EXPECT_FALSE(main->Busy);
        EXPECT_TRUE(main->MPanel->isEnabled());
        EXPECT_EQ(main->Session.Stat().Sum, 0);
        EXPECT_FALSE(main->Session.HasText());
    }
}

// A lesson file that disappeared: the open fails with its error, the lesson is
// refused, and the buttons of its page do nothing.
TEST_F(ReportTest, MissingLessonFileRefusesTheLessonAndLeavesTheButtonsSafe)
{
    struct Case {
        int kind;
        const char* file;
        const char* nextButton;
        const char* endButton;
    };
    const Case cases[] = {{1, "ZOBU.OV1", "BitBtn13", "BitBtn14"}, {5, "ZOBU.OV5", "BitBtn17", "BitBtn18"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::filesystem::remove(install / c.file);
        EXPECT_THROW(main->StartLesson(c.kind), FileError);
        EXPECT_FALSE(main->Busy);
        Find<QPushButton>(c.nextButton)->click();
        EXPECT_EQ(main->Session.Stat().Sum, 0);
        EXPECT_TRUE(RunToReport([&] { Find<QPushButton>(c.endButton)->click(); }).empty());
        EXPECT_FALSE(main->Busy);
    }
}

} // namespace

namespace {

// "返回" closes the report whether the click lands on the panel, its icon or its
// caption; Enter and Esc close it too.
TEST(ReportWindow, ReturnClosesFromPanelIconCaptionAndKeys)
{
    struct Case {
        const char* name;
        std::function<void(TChJBGForm&)> act;
    };
    const Case cases[] = {
        {"panel", [](TChJBGForm& r) { QTest::mouseClick(r.OkPanel, Qt::LeftButton, {}, QPoint(80, 4)); }},
        {"icon", [](TChJBGForm& r) { QTest::mouseClick(r.Image4, Qt::LeftButton); }},
        {"caption", [](TChJBGForm& r) { QTest::mouseClick(r.findChild<QLabel*>("OkLabel"), Qt::LeftButton); }},
        {"Enter", [](TChJBGForm& r) { QTest::keyClick(&r, Qt::Key_Return); }},
        {"Esc", [](TChJBGForm& r) { QTest::keyClick(&r, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChJBGForm report(nullptr);
        report.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
        c.act(report);
        EXPECT_FALSE(report.isVisible());
        EXPECT_EQ(report.result(), QDialog::Accepted);
    }
}

// A press on the caption released outside the panel does not close it.
TEST(ReportWindow, ReleaseOutsideThePanelKeepsTheReport)
{
    TChJBGForm report(nullptr);
    report.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
    QLabel* caption = report.findChild<QLabel*>("OkLabel");
    QTest::mousePress(caption, Qt::LeftButton);
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(-200, -100));
    EXPECT_TRUE(report.isVisible());
}

// Every value stands on the baseline of its row's caption, the time as well.
TEST(ReportWindow, ValuesShareTheBaselineOfTheirCaptions)
{
    TChJBGForm report(nullptr);
    report.Fill(TLxStat{}, 90, QString::fromUtf8("二级简码"));
    const auto baseline = [&report](const QLabel* l) {
        const QFontMetrics fm(l->font());
        const QRect r = l->contentsRect();
        const int top = l->alignment() & Qt::AlignTop ? r.top() : r.top() + (r.height() - fm.height()) / 2;
        return l->mapTo(&report, QPoint(0, top + fm.ascent())).y();
    };
    const char* values[] = {"Label9", "SumLabel", "RnoLabel", "WnoLabel", "RLiLabel", "WLiLabel", "AvgNoLabel"};
    for (int row = 1; row <= 7; ++row) {
        SCOPED_TRACE(values[row - 1]);
        const QLabel* caption = report.findChild<QLabel*>(QStringLiteral("CaptionLabel%1").arg(row));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(baseline(report.findChild<QLabel*>(values[row - 1])), baseline(caption));
    }
}

} // namespace
