/*
 * Plays the mnemonic, stroke and key-name drills through the main window and checks the labels,
 * the hints, the error sound and the final report. The first three tests hand Run a table of
 * steps; the steps share one running drill, so each starts from the position and marks the
 * previous one left, and their order matters. End then closes the drill and requires both a report
 * and an idle window. The last two tests loop over drills, one for the countdown without hints and
 * one for the report figures.
 */
#include "DrillFixture.h"

#include "common/FakeIme.h"

#include "media/forms/SoundControls.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ShadowLabel.h"
#include "practice/forms/PracticePage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zobu;
using namespace zobu::test;

namespace {

// One step of a drill: keys typed into the input edit ("\b" is Backspace, "<next>"
// clicks "下一页"), then labels and what they show.
struct Step {
    const char* keys;
    // May be empty, for a step that only moves the drill on.
    std::vector<std::pair<const char*, const char*>> shown;
    // Whether the error sound is playing once all keys of the step are typed.
    bool errorSound = false;
};

class ShortDrillsTest : public DrillTest {
protected:
    // Takes the object names of the drill's input edit and of its next-page button, since each
    // drill has its own pair.
    void Run(const char* edit, const char* next, const std::vector<Step>& steps)
    {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i << " keys " << s.keys);
            // The test sounds are long enough to run into the next step; without the stop, one
            // wrong answer would make the following steps look wrong too.
            main->Sounds->ZgMediaPlayer->Stop();
            if (std::string(s.keys) == "<next>")
                QTest::mouseClick(Find<QPushButton>(next), Qt::LeftButton);
            else
                Type(edit, s.keys);
            for (const auto& [label, text] : s.shown)
                EXPECT_EQ(Text(label), QString::fromUtf8(text)) << label;
            // Compared both ways, so a sound after right answers fails as well as a missing one
            // after a wrong answer.
            EXPECT_EQ(main->Sounds->ZgMediaPlayer->Mode() == PlayerMode::Playing, s.errorSound);
        }
    }
    void End(const char* button)
    {
        // An empty map means that no report came up.
        EXPECT_FALSE(EndDrill(button).empty());
        EXPECT_TRUE(Idle());
    }
};

TEST_F(ShortDrillsTest, MnemonicDrill)
{
    main->Session.HintChar = 'G'; // left over from an earlier lesson: the page draws its hint all the same
    StartDrill("BitBtn21");
    ASSERT_EQ(main->PageControl1->activePage(), main->KjTabSheet);
    EXPECT_EQ(Text("Label66"), QString::fromUtf8("G: 王旁青头戋（兼）五一"));
    EXPECT_EQ(Text("HelpLabel"), "G");
    EXPECT_TRUE(Find<QLabel>("ZgKeyImage2")->isVisible());
    // Text from the input method is no answer: the first step below still finds the arrow on the
    // first label.
    Commit("Edit13", "王");
    // A page takes five answers, one letter each. After g, the wrong Z and its Backspace, one
    // answer stands, so "fdsa" completes the page and the H page opens with its marks cleared.
    // Three clicks lead from T to the last page, where the fifth answer, x, wraps round to the G
    // page.
    Run("Edit13", "BitBtn26",
        {
            {"", {{"Label71", "→"}, {"Label72", ""}}},
            {"g", {{"Label71", "√"}, {"Label72", "→"}, {"HelpLabel", "F"}, {"QLabel", "1.横区"}}},
            {"Z", {{"Label72", "×"}, {"Label73", "→"}, {"HelpLabel", "D"}}, true},
            {"\b", {{"Label72", "→"}, {"Label73", ""}, {"HelpLabel2", "F"}}},
            {"fdsa", {{"Label66", "H: 目具上止卜虎皮"}, {"Label71", "→"}, {"Label75", ""}, {"QLabel2", "2.竖区"}}},
            {"<next>", {{"Label66", "T: 禾竹一撇双人立， 反文条头共三一"}, {"HelpLabel", "T"}, {"QLabel", "3.撇区"}}},
            {"<next>", {}},
            {"<next>", {{"Label70", "X: 慈母无心弓和匕，幼无力"}}},
            {"nbvc", {{"Label74", "√"}, {"Label75", "→"}}},
            {"x", {{"Label66", "G: 王旁青头戋（兼）五一"}, {"Label71", "→"}, {"QLabel", "1.横区"}}},
        });
    EXPECT_TRUE(Find<QLineEdit>("Edit13")->text().isEmpty());
    End("BitBtn25");
}

TEST_F(ShortDrillsTest, StrokeDrill)
{
    // Starts with Chinese input switched on, so the check after StartDrill proves that the drill
    // turned it off.
    FakeIme ime({{"xkb:us::eng", "English (US)"}, {"table:KorinWubi", "KorinWubi"}}, {"table:KorinWubi", true});
    StartDrill("BitBtn22");
    EXPECT_FALSE(ime.desktop().state.active);
    ASSERT_EQ(main->PageControl1->activePage(), main->BhTabSheet);
    Commit("Edit16", "一");
    // An answer is four letters, the stroke's key twice and then L twice, judged at the fourth.
    // "gg" only shows as typed; "l!l" completes GGLL because the "!" is ignored. HHLK fails on its
    // last letter. In "t\b\b" the first Backspace removes the T, and the second, with nothing
    // typed, takes back the failed answer. The fifth stroke, NNLL, starts the page again with
    // empty marks.
    Run("Edit16", "BitBtn28",
        {
            {"", {{"Label115", "↑"}, {"Label77", "↑"}, {"HelpLabel3", "G"}, {"QLabel3", "1.横"}}},
            {"gg", {{"Label121", "GG"}, {"Label115", "↑"}}},
            {"l!l", {{"Label115", "一"}, {"Label77", "一"}, {"Label116", "↑"}, {"Label121", ""}, {"HelpLabel3", "H"}}},
            {"HHLK", {{"Label116", "×"}, {"Label78", "×"}, {"Label117", "↑"}, {"QLabel4", "3.撇"}}, true},
            {"t\b\b", {{"Label121", ""}, {"Label117", ""}, {"Label116", "↑"}, {"HelpLabel3", "H"}}},
            {"<next>", {{"Label115", "↑"}, {"Label116", ""}, {"HelpLabel3", "G"}}},
            {"GGLLHHLLTTLLYYLL", {{"Label118", "丶"}, {"Label119", "↑"}, {"HelpLabel3", "N"}, {"QLabel3", "5.折"}}},
            {"NNLL", {{"Label115", "↑"}, {"Label119", ""}, {"Label81", ""}, {"HelpLabel3", "G"}}},
        });
    End("BitBtn27");
}

TEST_F(ShortDrillsTest, KeyNameDrill)
{
    StartDrill("BitBtn23");
    ASSERT_EQ(main->PageControl1->activePage(), main->JmTabSheet);
    // A key name is its letter typed four times, so FFFD is wrong. The answer labels count down:
    // Label129 is the first cell, Label128 the second. The twelve letters after FFFD are three
    // answers and fill the page; the twenty at the end fill the last page and wrap round to the
    // first.
    Run("Edit22", "BitBtn32",
        {
            {"", {{"Label102", "王"}, {"Label129", "↑"}, {"HelpLabel5", "G"}, {"QLabel5", "1.横区"},
                  {"KjLabel", "G: 王旁青头戋（兼）五一"}}},
            {"gggg", {{"Label129", "王"}, {"Label95", "王"}, {"Label128", "↑"}, {"KjLabel2", "F: 土士二干十寸雨"}}},
            {"FFFD", {{"Label128", "×"}, {"Label127", "↑"}}, true},
            {"DDDDSSSSAAAA", {{"Label102", "目"}, {"Label112", "山"}, {"Label129", "↑"}, {"QLabel6", "2.竖区"}}},
            {"<next>", {{"Label102", "禾"}, {"HelpLabel5", "T"}}},
            {"<next>", {}},
            {"<next>", {{"Label112", "纟"}, {"HelpLabel6", "N"}}},
            {"NNNNBBBBVVVVCCCCXXXX", {{"Label102", "王"}, {"Label103", "土"}, {"Label129", "↑"}, {"Label113", ""}}},
        });
    End("BitBtn31");
}

TEST_F(ShortDrillsTest, WithoutAutoHelpNoHintAndTheCountdownStopsAtZero)
{
    main->SysSetting.AutoHelp = false;
    for (const char* button : {"BitBtn21", "BitBtn22", "BitBtn23"}) {
        SCOPED_TRACE(button);
        StartDrill(button);
        QWidget* page = main->PageControl1->activePage();
        ASSERT_NE(page, nullptr);
        // The names cover all three drills, and the search is limited to the active page, so those
        // of the other pages come back null and are skipped.
        for (const char* hint : {"HelpLabel", "HelpLabel3", "HelpLabel5", "QLabel", "QLabel3", "QLabel5",
                                 "ZgKeyImage2", "ZgKeyImage3", "ZgKeyImage4"})
            if (QWidget* w = page->findChild<QWidget*>(hint)) {
                EXPECT_FALSE(w->isVisible()) << hint;
            }
        // With one second left, calling the timer handler directly brings the countdown to zero
        // without waiting.
        main->Session.SetRemain(1);
        main->LxTimer1Timer();
        // Running out of time stops the clock but does not end the drill: the page stays until it
        // is closed below.
        EXPECT_TRUE(main->Busy);
        EXPECT_EQ(main->PageControl1->activePage(), page);
        EXPECT_FALSE(main->LxTimer1->isActive());
        EXPECT_EQ(main->CountdownLabels->text(), QString::fromUtf8("00分00秒"));
        // Ends whichever of the three drills is running, so the loop needs no end button for each.
        EndDrill([&] { main->BitBtn14Click(0); });
        EXPECT_TRUE(Idle());
    }
}

// Every root drill ends with the report of its answers, right and wrong, in the report
// window with the record button; the drill's title is the report's caption.
TEST_F(ShortDrillsTest, EveryRootDrillEndsWithAReportOfItsAnswers)
{
    const auto rightThenWrong = [this](const char* edit) {
        // The hint names the key of the root in turn.
        Type(edit, std::string(1, static_cast<char>(std::tolower(main->Session.HintChar))));
        // The hint has moved to the next root by now, so it is read again. "a" is wrong for every
        // key but A, which gets "b".
        Type(edit, main->Session.HintChar == 'A' ? "b" : "a");
    };
    // Each answer function gives one right answer and one wrong one in the form its drill expects:
    // one letter each in "gZ", four letters each in "ggllzzzz" and "ggggFFFD". A null title leaves
    // the caption text itself unchecked.
    const struct {
        const char* button;
        const char* end;
        std::function<void()> answer;
        const char* title;
    } drills[] = {
        {"BitBtn20", "BitBtn16", [&] { rightThenWrong("ZgEdit"); }, "综合字根练习"},
        {"BitBtn21", "BitBtn25", [&] { Type("Edit13", "gZ"); }, "字根口决"},
        {"BitBtn22", "BitBtn27", [&] { Type("Edit16", "ggllzzzz"); }, "五种基本笔画"},
        {"BitBtn23", "BitBtn31", [&] { Type("Edit22", "ggggFFFD"); }, nullptr},
    };
    for (const auto& d : drills) {
        SCOPED_TRACE(d.button);
        StartDrill(d.button);
        // Read while the drill's page is still the active one; the report is compared with it
        // later.
        const QString title = main->PageOf(main->PageControl1->activePage())->LessonCaption();
        if (d.title) {
            EXPECT_EQ(title, QString::fromUtf8(d.title));
        }
        d.answer();
        const auto report = EndDrill(d.end);
        EXPECT_TRUE(Idle());
        // The same figures hold for all four drills: one right out of two answers is 50.00
        // percent.
        const std::map<std::string, QString> expected = {
            {"SumLabel", "2"}, {"RnoLabel", "1"}, {"WnoLabel", "1"}, {"RLiLabel", "50.00"}, {"WLiLabel", "50.00"},
            {"LxTypeLabel2", title}, {"CaptionLabel2", QString::fromUtf8("答　题　总　数:")},
            {"RecordButton", QString::fromUtf8("学习记录")}};
        for (const auto& [name, text] : expected)
            EXPECT_EQ(report.count(name) ? report.at(name) : QString("<none>"), text) << name;
        // The drill's own time, a few seconds at most here.
        EXPECT_TRUE(report.count("Label9") && report.at("Label9").startsWith(QString::fromUtf8("00分0")));
    }
}

} // namespace
