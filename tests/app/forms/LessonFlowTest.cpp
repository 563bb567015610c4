/*
 * Runs lessons in a real main window, from the click or menu command that starts them to the
 * report or the abandoning that ends them. Fake practice pages stand in the tab sheets: the window
 * calls them to show, mark and release, and they return the counts a test has put in. The report
 * is modal and blocks the call that opens it, so a timer that reads and closes it has to be
 * scheduled before the lesson is ended. Most checks then look at the state the window is left in:
 * busy flag, panels, timer and session totals.
 */
#include "app/forms/TMainWForm.h"
#include "common/FileBytes.h"
#include "common/TempDir.h"
#include "common/InstallFixture.h"
#include "common/SoundFiles.h"
#include "common/TreeSnapshot.h"
#include "media/core/CfgPaths.h"
#include "platform/core/MediaPlayer.h"
#include "platform/core/Cp936.h"
#include "wubi/core/CodeTable.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/MessageBoxes.h"
#include "media/forms/SoundControls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/ShadowLabel.h"
#include "practice/forms/PracticePage.h"
#include "practice/forms/TChJBGForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <optional>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// Keeps what the window tells it (shown, caption, released) and returns what the test has stored
// in lines and answers. The fields are public so that a test can fill them just before it ends the
// lesson.
class FakePage : public PracticePage {
public:
    FakePage(int tag) : tag_(tag) {}
    void PageShow() override { ++shown; }
    std::vector<LineCounts> MarkAllLines() override { return lines; }
    void SetLessonCaption(const QString& c) override { caption = c; }
    QString LessonCaption() const override { return caption; }
    void ReleaseFiles() override { released = true; }
    int EndTag() const override { return tag_; }
    std::optional<DrillAnswers> Answers() const override { return answers; }

    int shown = 0;
    // Empty for a text practice, whose report is summed from lines; a root drill sets it, and the
    // report then takes its counts and seconds from here.
    std::optional<DrillAnswers> answers;
    bool released = false;
    QString caption;
    std::vector<LineCounts> lines;

private:
    int tag_;
};

struct ReportSeen {
    bool shown = false;
    // The order matters: the tests compare this list by position, and the loop that fills it must
    // follow the same order.
    QStringList values; // time, sum, rno, wno, rli, wli, avg, caption
};

// Reads the report when it comes up modally and closes it with its OK panel.
// Gives up after two seconds so that a missing report fails instead of hanging.
void ReadReportWhenShown(ReportSeen& seen, int triesLeft = 200)
{
    // The modal report runs its own event loop, and this timer fires inside it. Each miss
    // schedules another look with one try less, 200 * 10 ms = two seconds. Closing the report lets
    // the blocked call return to the test.
    QTimer::singleShot(10, [&seen, triesLeft] {
        auto* report = qobject_cast<TChJBGForm*>(QApplication::activeModalWidget());
        if (!report) {
            if (triesLeft > 0)
                ReadReportWhenShown(seen, triesLeft - 1);
            return;
        }
        seen.shown = true;
        for (QLabel* l : {report->Label9, report->SumLabel, report->RnoLabel, report->WnoLabel, report->RLiLabel,
                          report->WLiLabel, report->AvgNoLabel, report->LxTypeLabel->front()})
            seen.values << l->text();
        QTest::mouseClick(report->OkPanel, Qt::LeftButton);
    });
}

class LessonFlowTest : public testing::Test {
protected:
    // Declared before the window, so it is destroyed after it and the folder object outlives its
    // user.
    TempDir install;
    std::unique_ptr<TMainWForm> w;
    // The numbers are the end tags: 7777 for the English page, 8888 for the Chinese one and 0 for
    // the root drill.
    FakePage english{7777}, chinese{8888}, roots{0};
    ShadowLabel* countdown = nullptr;

    void SetUp() override
    {
        test::LayOutInstallation(install.path());
        // Must come before the window is created, because the constructor takes its size and place
        // from the screen.
        OverrideScreenSize(QSize(1024, 768));
        w = std::make_unique<TMainWForm>(install.path());
        // This folder holds no sounds: the lessons run silent.
        w->SysSetting.LxKeyMusic = w->SysSetting.LxBackMusic = false;
        w->SetPracticePage(w->TabSheet1, &english);
        w->SetPracticePage(w->TabSheet3, &chinese);
        w->SetPracticePage(w->TabSheet2, &roots);
        // StartCountdown is given this label, and the timer tick writes the remaining time into
        // it.
        countdown = new ShadowLabel(w->TabSheet1, "Label3", "Label333", "", QFont(), Qt::black, Qt::white, {});
        w->show();
    }
    // The override is global and would otherwise carry over into the tests that follow.
    void TearDown() override { OverrideScreenSize(std::nullopt); }
};

} // namespace

TEST_F(LessonFlowTest, LessonButtonStartsThePracticeOnItsPage)
{
    // The mode button has to be clicked first: it opens the panel on which the lesson button
    // becomes visible.
    QTest::mouseClick(w->findChild<QWidget*>("SpeedButton3"), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>("BitBtn43"), Qt::LeftButton);
    EXPECT_FALSE(w->FPanel->isVisible());
    EXPECT_TRUE(w->Busy);
    // Busy and the Close command go together: while a lesson runs the window refuses to close.
    EXPECT_FALSE(w->CloseItem->isEnabled());
    EXPECT_TRUE(w->KPanel->isVisible());
    EXPECT_TRUE(w->PageControl1->isVisible());
    EXPECT_EQ(w->PageControl1->activePage(), w->TabSheet3);
    EXPECT_EQ(w->PageControl1->geometry(), QRect(129, 76, 640, 400));
    EXPECT_EQ(chinese.shown, 1);
    EXPECT_EQ(chinese.caption, QString::fromUtf8("三级简码"));
    EXPECT_EQ(w->Session.LessonFile, "/ZOBU.OV7");
    EXPECT_FALSE(w->Session.RandomStart);
    EXPECT_EQ(w->Session.CodeTablePath, install / "ZOBU.FSW");

    // A root drill keeps the lesson fields of the last text lesson.
    w->StartLesson(41);
    EXPECT_EQ(w->PageControl1->activePage(), w->TabSheet2);
    EXPECT_EQ(w->Session.LessonFile, "/ZOBU.OV7");
}

TEST_F(LessonFlowTest, ABrokenPieceOfMusicIsSkippedAndTheLessonStarts)
{
    std::vector<std::pair<MsgKind, QString>> messages;
    // The hook answers in place of a message box, which would otherwise block the click that
    // starts the lesson.
    SetMessageHook([&](MsgKind kind, const QString& text, const QString&, MsgButtons) {
        messages.emplace_back(kind, text);
        return true;
    });
    WriteBytes(install / "Key.wav", soundfiles::Wave(100));
    const fs::path good = install / "Background" / "good.mid", broken = install / "Background" / "broken.mid";
    fs::create_directories(good.parent_path());
    WriteBytes(good, soundfiles::Midi(5000));
    WriteBytes(broken, "a text file, renamed\n");
    // The broken piece comes first, so the good one can play only if the player moves on after the
    // failure.
    w->CfgData.MusicCount = 2;
    w->CfgData.Music[0] = CfgEntry(broken);
    w->CfgData.Music[1] = CfgEntry(good);
    w->SysSetting.LxKeyMusic = w->SysSetting.LxBackMusic = true;

    QTest::mouseClick(w->findChild<QWidget*>("SpeedButton3"), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>("BitBtn43"), Qt::LeftButton);
    // The hook refers to a local vector and is removed before the assertions, since a failing
    // ASSERT leaves the function at once.
    SetMessageHook(nullptr);
    EXPECT_TRUE(w->Busy);
    EXPECT_EQ(chinese.shown, 1);
    // Exactly one warning: the broken file is reported once, by its path, and the good one adds
    // nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MsgKind::Warning);
    EXPECT_TRUE(messages[0].second.contains(QString::fromUtf8("已跳过"))) << messages[0].second.toStdString();
    EXPECT_TRUE(messages[0].second.contains(QString::fromStdString(broken.string())));
    EXPECT_EQ(w->Sounds->MusicMediaPlayer->FileName(), good);
    EXPECT_EQ(w->Sounds->MusicMediaPlayer->Mode(), PlayerMode::Playing);
    EXPECT_TRUE(w->MusicOn);
    EXPECT_TRUE(w->KeySoundOn);
}

TEST_F(LessonFlowTest, CountdownToZeroEndsTheEnglishPracticeWithItsReport)
{
    w->SysSetting.LxTime = 90;
    w->StartLesson(2);
    w->StartCountdown(countdown);
    EXPECT_EQ(countdown->text(), QString::fromUtf8("01分30秒"));
    EXPECT_TRUE(w->LxTimer1->isActive());
    // Typed, right and wrong for three lines. Sums: 60 + 60 + 12 = 132, 58 + 55 + 7 = 120 and 2 +
    // 5 + 5 = 12. Rates: 120 / 132 = 90.91 % and 12 / 132 = 9.09 %. Speed counts right keys per
    // minute: 120 / 1.5 = 80.00.
    english.lines = {{60, 58, 2}, {60, 55, 5}, {12, 7, 5}};
    // One second is left, so a single tick called by hand reaches zero and ends the practice
    // without waiting 90 seconds.
    w->Session.SetRemain(1);
    ReportSeen seen;
    ReadReportWhenShown(seen);
    w->LxTimer1Timer();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.values, QStringList({QString::fromUtf8("01分30秒"), "132", "120", "12", "90.91", "9.09", "80.00",
                                        QString::fromUtf8("英文指法  [中级]")}));
    EXPECT_EQ(countdown->text(), QString::fromUtf8("00分00秒"));
    EXPECT_FALSE(w->LxTimer1->isActive());
    EXPECT_TRUE(english.released);
    EXPECT_FALSE(w->Busy);
    EXPECT_TRUE(w->CloseItem->isEnabled());
    EXPECT_TRUE(w->MPanel->isEnabled());
    EXPECT_FALSE(w->PageControl1->isVisible());
    EXPECT_FALSE(w->KPanel->isVisible());
    // The totals are cleared after the report, so the next lesson does not add to them.
    EXPECT_EQ(w->Session.Stat().Sum, 0);
}

TEST_F(LessonFlowTest, ChineseEndHalvesBytesIntoCharacters)
{
    w->SysSetting.LxTime = 90;
    w->StartLesson(13);
    w->StartCountdown(countdown);
    w->Session.SetRemain(0);
    // Counts are in bytes, two to a Chinese character. The report halves them with the remainder
    // dropped: 133 / 2 = 66, 120 / 2 = 60, 13 / 2 = 6. The rates still come from the bytes, 120 /
    // 133 = 90.23 %, where 60 / 66 would give 90.91 %. Speed uses characters: 60 / 1.5 = 40.00.
    chinese.lines = {{66, 60, 6}, {66, 60, 6}, {1, 0, 1}};
    ReportSeen seen;
    ReadReportWhenShown(seen);
    // Ends the practice as its end button would, with the tag of the Chinese page, instead of
    // through the countdown.
    w->BitBtn14Click(8888);
    ASSERT_TRUE(seen.shown);
    // 133 bytes typed, 120 right, 13 wrong over 90 seconds.
    EXPECT_EQ(seen.values.mid(1, 6), QStringList({"66", "60", "6", "90.23", "9.77", "40.00"}));
    EXPECT_EQ(seen.values.last(), QString::fromUtf8("随机文章"));
}

TEST_F(LessonFlowTest, RootDrillEndAndBadPracticeLengths)
{
    // A stored length of zero or below falls back to 60 seconds, so the countdown has something to
    // count.
    for (int stored : {0, -1, -2}) {
        w->SysSetting.LxTime = stored;
        w->StartCountdown(countdown);
        EXPECT_EQ(w->Session.Total(), 60u) << stored;
    }
    w->StartLesson(41);
    bool released = false;
    w->ReleaseRootDrill = [&] { released = true; };
    // 40 answers, 30 right, over the drill's own 90 seconds.
    roots.answers = DrillAnswers{{40, 30, 10}, 90};
    roots.caption = QString::fromUtf8("综合字根练习");
    ReportSeen seen;
    ReadReportWhenShown(seen);
    w->Session.SetRemain(1);
    w->LxTimer1Timer();
    // Delivers pending events first, so the checks hold whether the tick finishes its work at once
    // or queues it.
    QApplication::processEvents();
    EXPECT_TRUE(released);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.values, QStringList({QString::fromUtf8("01分30秒"), "40", "30", "10", "75.00", "25.00", "20.00",
                                        QString::fromUtf8("综合字根练习")}));
    EXPECT_FALSE(w->Busy);
    EXPECT_EQ(w->Session.Stat().Sum, 0);
}

// On a small screen the page lies over the left column: the sound toggles stay in
// front of it, inside the window, over the page's left margin, and what is left of the
// column beside and below the page (author label, system button) is hidden until the
// practice ends.
TEST_F(LessonFlowTest, SmallScreenKeepsTheSoundTogglesInFrontOfThePage)
{
    OverrideScreenSize(QSize(640, 480));
    // The fixture's window was laid out for 1024 by 768 when it was created, so the small screen
    // needs a window of its own.
    TMainWForm small(install.path());
    small.SysSetting.LxKeyMusic = small.SysSetting.LxBackMusic = false;
    FakePage page{7777};
    small.SetPracticePage(small.TabSheet1, &page);
    small.show();
    QApplication::processEvents();
    QWidget* author = small.findChild<QWidget*>("Label24");
    // Without these two the later checks that both are hidden would prove nothing.
    ASSERT_TRUE(author->isVisible());
    ASSERT_TRUE(small.SystemBtn->isVisible());

    small.StartLesson(2);
    EXPECT_EQ(small.PageControl1->geometry(), QRect(-9, 11, 640, 400));
    ASSERT_TRUE(small.KPanel->isVisible());
    // Qt stacks sibling widgets in the order of the children list, so a higher index means in
    // front.
    EXPECT_GT(small.children().indexOf(small.KPanel), small.children().indexOf(small.PageControl1));
    const QRect panel = small.KPanel->geometry();
    EXPECT_TRUE(small.rect().contains(panel)) << panel.x() << "," << panel.y();
    // With the page at -9 the panel has to end left of x = 31.
    EXPECT_LT(panel.right(), small.PageControl1->x() + 40);
    for (QWidget* toggle : small.KPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(small.KPanel->rect().contains(toggle->geometry())) << toggle->objectName().toStdString();
    EXPECT_FALSE(author->isVisible());
    EXPECT_FALSE(small.SystemBtn->isVisible());

    small.AbandonLesson();
    EXPECT_TRUE(author->isVisible());
    EXPECT_TRUE(small.SystemBtn->isVisible());
}

TEST_F(LessonFlowTest, OwnTextFromTheClipboardOrAFileRunsAsAnArticleWithoutTouchingTheInstallation)
{
    std::vector<std::pair<MsgKind, QString>> messages;
    // Captured by reference, so the learner's answer can be changed between two commands.
    bool answer = true;
    SetMessageHook([&messages, &answer](MsgKind kind, const QString& text, const QString&, MsgButtons) {
        messages.emplace_back(kind, text);
        return answer;
    });
    auto* menu = w->findChild<QMenu*>("OwnTextMenu");
    ASSERT_NE(menu, nullptr);
    QAction* fromClipboard = menu->findChild<QAction*>("ClipboardItem");
    QAction* fromFile = menu->findChild<QAction*>("FileItem");
    ASSERT_TRUE(fromClipboard && fromFile);
    WriteBytes(install / "ZOBU.FSW", EncodeCodeTable({{Utf8ToCp936("中国人民"), "kllw"}, {Utf8ToCp936("中"), "k"}}));
    // Taken after the code table is written, so that file counts as part of the installation in
    // the comparison at the end.
    const auto installed = TreeSnapshot(install.path());

    // Nothing a Chinese practice can hold: the learner is told and no lesson starts.
    QApplication::clipboard()->setText(QStringLiteral("just English"));
    fromClipboard->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MsgKind::Warning);
    EXPECT_EQ(chinese.shown, 0);
    EXPECT_FALSE(w->Busy);

    // A clean Chinese text starts at once as the 载文 lesson, read from this run's folder.
    QApplication::clipboard()->setText(QStringLiteral("中国人民，"));
    fromClipboard->trigger();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(chinese.shown, 1);
    EXPECT_EQ(chinese.caption, QStringLiteral("载文"));
    EXPECT_EQ(w->PageControl1->activePage(), w->TabSheet3);
    const fs::path text = w->LessonText(w->Session.LessonFile);
    EXPECT_EQ(ReadBytes(text), Utf8ToCp936("中国人民，"));
    // The prepared text lies outside the installation folder; LessonText turns the session's file
    // name into its real path.
    EXPECT_NE(text.parent_path(), install.path());
    w->AbandonLesson();

    // A UTF-16 file: what was left out is said before the lesson; when most of the text
    // was left out, the learner decides whether to go on.
    TempDir mine;
    // Byte order mark, 中 twice, then a space, low byte first. The length is given because the text
    // holds zero bytes. One of three characters is left out, which is worth a notice but no
    // question.
    WriteBytes(mine / "文章.txt", std::string("\xFF\xFE\x2D\x4E\x2D\x4E\x20\x00", 8));
    // 中, a space and a letter: two of three characters are left out, more than half, so the
    // learner is asked.
    WriteBytes(mine / "letters.txt", std::string("\xFF\xFE\x2D\x4E\x20\x00\x61\x00", 8));
    QString chosen;
    SetFileDialogHook([&chosen](const QString&) { return QStringList{chosen}; });
    chosen = QString::fromStdString((mine / "文章.txt").string());
    fromFile->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].first, MsgKind::Information);
    EXPECT_TRUE(messages[1].second.contains(QStringLiteral("略去 1 个"))) << messages[1].second.toStdString();
    EXPECT_EQ(chinese.shown, 2);
    EXPECT_EQ(ReadBytes(w->LessonText(w->Session.LessonFile)), Utf8ToCp936("中中"));
    w->AbandonLesson();

    chosen = QString::fromStdString((mine / "letters.txt").string());
    // Refusing must leave the window idle and the page unshown; the same file starts once the
    // answer is yes.
    answer = false;
    fromFile->trigger();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].first, MsgKind::Warning);
    EXPECT_EQ(chinese.shown, 2);
    EXPECT_FALSE(w->Busy);
    answer = true;
    fromFile->trigger();
    EXPECT_EQ(chinese.shown, 3);
    w->AbandonLesson();
    // Both hooks refer to locals of this test and must be gone before it returns.
    SetFileDialogHook(nullptr);
    SetMessageHook(nullptr);
    EXPECT_EQ(TreeSnapshot(install.path()), installed);
}
