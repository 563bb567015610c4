#include "PageFixture.h"

#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"
#include "practice/forms/PracticeEdit.h"

#include <QPushButton>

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
          {"WLiLabel", "9.09"}, {"AvgNoLabel", "40.00"}, {"Label9", QString::fromUtf8("01分30秒")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Start(c.kind);
        c.type(*this);
        main->RemainSecs = main->TotalSecs - 90;
        EXPECT_EQ(RunToReport([&] { Find<QPushButton>(c.endButton)->click(); }), c.shown);
        EXPECT_FALSE(main->Busy);
        EXPECT_TRUE(main->MPanel->isEnabled());
        EXPECT_EQ(main->LxStat.Sum, 0);
        EXPECT_EQ(main->TextSource, nullptr);
    }
}

// A lesson file that disappeared: the open fails with its error, the page is not set
// up, and its buttons still work.
TEST_F(ReportTest, MissingLessonFileLeavesThePageUnsetAndTheButtonsSafe)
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
        Find<QPushButton>(c.nextButton)->click();
        const auto report = RunToReport([&] { Find<QPushButton>(c.endButton)->click(); });
        EXPECT_EQ(report.at("SumLabel"), "0");
        EXPECT_FALSE(main->Busy);
    }
}

} // namespace
