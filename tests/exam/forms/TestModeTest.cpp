/*
 * Drives the timed test from the notice in the main window through the test window to the report.
 * RunTest() clicks the start button, and while that click is held up by the modal windows, a poll
 * timer performs the test's steps, then copies the report's labels and closes it. Settings, texts
 * and the fake input methods must therefore be in place before RunTest() is called. TestTime is in
 * seconds and passes in real time, and the expected figures follow from it and from the characters
 * committed.
 */
#include "PageFixture.h"

#include "common/FakeIme.h"
#include "common/SoundFiles.h"

#include "exam/forms/TTestForm.h"
#include "exam/forms/TestNotice.h"
#include "media/core/CfgPaths.h"
#include "platform/core/MediaPlayer.h"
#include "platform/core/Cp936.h"
#include "platform/core/ReadOnlyFile.h"
#include "practice/forms/PracticeEdit.h"
#include "progress/forms/LiveFiguresLabel.h"
#include "progress/forms/PracticeRecording.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zobu;
using namespace zobu::test;

namespace {

class TestModeTest : public PageTest {
protected:
    // Gives each test twelve lines of Chinese text, two seconds and no music; a test that needs
    // something else overwrites it before RunTest().
    void SetUp() override
    {
        PageTest::SetUp();
        std::string text;
        for (int k = 0; k < 12; ++k)
            text += Utf8ToCp936(ChineseLine(k)) + "\r\n";
        WriteFileBytes(install / "Test.Dat", text);
        main->SysSetting.TestTime = 2;
        main->SysSetting.TestMusicKey = false;
    }

    // Presses "开始测试" and runs during once the test window is up; returns the
    // labels of the report shown after it.
    std::map<std::string, QString> RunTest(const std::function<void(TTestForm&)>& during)
    {
        main->SpeedButton5Click();
        std::map<std::string, QString> report;
        bool ran = false;
        // The click at the end returns only after the modal windows have closed. The timer fires
        // inside their event loops and so can act on them meanwhile.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* test = qobject_cast<TTestForm*>(modal); test && !ran) {
                // Set before during() runs: the waits in there handle events, so the timer fires
                // again and would otherwise start the steps a second time.
                ran = true;
                QApplication::setActiveWindow(test);
                if (!QTest::qWaitForWindowActive(test))
                    ADD_FAILURE() << "test window not active";
                during(*test);
            } else if (modal && !qobject_cast<TTestForm*>(modal)) {
                // A modal window that is not the test window is taken for the report. Labels it
                // lacks are left out of the map, so at() on them throws.
                for (const char* name : {"Label9", "SumLabel", "RnoLabel", "WnoLabel", "AvgNoLabel", "KeyFiguresLabel"})
                    if (auto* label = modal->findChild<QLabel*>(name))
                        report[name] = label->text();
                if (auto* caption = modal->findChild<QLabel*>("LxTypeLabel2"))
                    report["LxTypeLabel2"] = caption->text();
                // Closing the report lets the click return; otherwise RunTest() would hang.
                modal->close();
            }
        });
        poll.start();
        QTest::mouseClick(Find<QPushButton>("StartTestBtn"), Qt::LeftButton);
        return report;
    }

    void Commit(const QString& text) { PageTest::Commit(text.toStdString()); }
    // Looks the line up afresh on each call, so the result changes when a page is turned.
    static QString Target(const TTestForm& test, int tag) { return FromCp936(test.Session().Target(tag)); }
    // Tags 4 to 9 stand for the six lines of a page, at indexes 0 to 5 of TestEdits.
    static PracticeEdit* EditOf(const TTestForm& test, int tag) { return test.TestEdits[tag - 4]; }
};

TEST_F(TestModeTest, NoticeShowsTheSetTimeAndGoesBack)
{
    main->SysSetting.TestTime = 600;
    // Both buttons must lead back, and the second round also shows that the notice can be opened
    // again.
    for (const char* back : {"BitBtn19", "SpeedButton6"}) {
        SCOPED_TRACE(back);
        QTest::mouseClick(Find<QToolButton>("SpeedButton5"), Qt::LeftButton);
        EXPECT_TRUE(main->Panel4->isVisible());
        EXPECT_FALSE(main->MPanel->isEnabled());
        EXPECT_EQ(Find<QLabel>("Label100")->text(), QString::fromUtf8("[ 10分钟 ]"));
        EXPECT_EQ(Find<QLabel>("Label101")->text(), QString::fromUtf8("[ 10分钟 ]"));
        // Without an input-method framework the keyboard layout is the one choice.
        EXPECT_EQ(Find<QComboBox>("TestImeBox")->count(), 1);
        EXPECT_EQ(Find<QComboBox>("TestImeBox")->currentIndex(), 0);
        QTest::mouseClick(Find<QAbstractButton>(back), Qt::LeftButton);
        EXPECT_FALSE(main->Panel4->isVisible());
        EXPECT_TRUE(main->MPanel->isEnabled());
    }
}

// A long list of input methods opens as a short scrolling list, not over the screen.
TEST_F(TestModeTest, ALongInputMethodListFitsTheScreen)
{
    std::vector<InputMethodInfo> many;
    for (int i = 0; i < 80; ++i)
        many.push_back({QString("im%1").arg(i), QString("Method %1").arg(i, 2, 10, QChar('0'))});
    // Made before the notice opens, so that the box is filled from its 80 entries.
    FakeIme ime(many);
    QTest::mouseClick(Find<QToolButton>("SpeedButton5"), Qt::LeftButton);
    auto* box = Find<QComboBox>("TestImeBox");
    ASSERT_EQ(box->count(), 80);
    // A choice far down the list makes the popup open scrolled, not just at its top.
    box->setCurrentIndex(60);
    box->showPopup();
    const QWidget* list = box->view()->window();
    ASSERT_TRUE(list->isVisible());
    EXPECT_LT(list->height(), box->screen()->geometry().height() / 2);
    box->hidePopup();
    QTest::mouseClick(Find<QPushButton>("BitBtn19"), Qt::LeftButton);
}

TEST_F(TestModeTest, LinesCarryTheirSurplusAndTheSixthLineCountsThePage)
{
    // Five seconds leave room for two page turns and still make the speed easy to work out.
    main->SysSetting.TestTime = 5;
    const auto report = RunTest([&](TTestForm& test) {
        EXPECT_TRUE(test.isFullScreen());
        EXPECT_TRUE(test.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(QApplication::focusWidget(), EditOf(test, 4));
        Commit(Target(test, 4));
        EXPECT_EQ(QApplication::focusWidget(), EditOf(test, 5));
        // A two-character word when one character of line 2 is left.
        Commit(Target(test, 5).left(29));
        Commit(Target(test, 5).mid(29) + Target(test, 6).left(1));
        EXPECT_EQ(EditOf(test, 5)->text(), Target(test, 5));
        EXPECT_EQ(EditOf(test, 6)->text(), Target(test, 6).left(1));
        EXPECT_EQ(QApplication::focusWidget(), EditOf(test, 6));
        EXPECT_EQ(EditOf(test, 6)->cursorPosition(), 1);
        // No skipping ahead.
        EditOf(test, 8)->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), EditOf(test, 6));

        // The first character is already there from the carried surplus, so only the rest is
        // typed.
        Commit(Target(test, 6).mid(1));
        Commit(Target(test, 7));
        Commit(Target(test, 8));
        // Copied before the commit, because the commit turns the page and Target(test, 9) would
        // then name a line of the next one.
        const QString line6 = Target(test, 9);
        Commit(line6);
        EXPECT_NE(Target(test, 4), line6) << "a new page is laid out";
        EXPECT_EQ(QApplication::focusWidget(), EditOf(test, 4));
        for (int tag = 4; tag <= 9; ++tag)
            EXPECT_TRUE(EditOf(test, tag)->text().isEmpty()) << tag;

        // Keys typed without pause across the next turn land in the page after it.
        const QString page2 = Target(test, 4);
        // A page takes 6 lines of 60 bytes, as 30 Chinese characters are 60 bytes in code page
        // 936. So 360 letters fill it and 20 are left for the page after.
        for (int i = 0; i < 360 + 20; ++i) {
            // Posted, not sent: the keys are all queued before the first is handled, so the page
            // turns while others are still waiting.
            QCoreApplication::postEvent(test.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
            QCoreApplication::postEvent(test.windowHandle(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return EditOf(test, 4)->text().size() == 20; }, 2000));
        EXPECT_NE(Target(test, 4), page2);
        EXPECT_EQ(EditOf(test, 4)->text(), QString(20, 'a'));

        // Nothing closes the window before time-out.
        EXPECT_FALSE(test.close());
        QTest::keyClick(EditOf(test, 4), Qt::Key_Escape);
        EXPECT_TRUE(test.isVisible());
        EXPECT_FALSE(test.Finished());
    });
    // 360 right bytes, 360 + 20 wrong, in characters, over the full time.
    EXPECT_EQ(report.at("LxTypeLabel2"), QString::fromUtf8("随机测试"));
    EXPECT_EQ(report.at("Label9"), QString::fromUtf8("00分05秒"));
    // Six right lines of 30 give 180 characters. The 380 wrong letters are one byte each and count
    // as 190, which makes 370 in all.
    EXPECT_EQ(report.at("SumLabel"), "370");
    EXPECT_EQ(report.at("RnoLabel"), "180");
    EXPECT_EQ(report.at("WnoLabel"), "190");
    // 180 right characters in 5 seconds are 180 * 60 / 5 = 2160 a minute.
    EXPECT_EQ(report.at("AvgNoLabel"), "2160.00");
}

TEST_F(TestModeTest, TimeOutCountsTheLastPageInCharactersAndLeavesTheWindowIdle)
{
    const auto report = RunTest([&](TTestForm& test) {
        // TestMusicKey is off in SetUp(), so the music controls stay hidden.
        EXPECT_FALSE(test.TestKPanel->isVisible());
        EXPECT_FALSE(test.TestMusicBtn->isVisible());
        EXPECT_FALSE(test.TestKeyMBtn->isVisible());
        Commit(Target(test, 4));
        Commit(Target(test, 5));
        EXPECT_EQ(QApplication::focusWidget(), EditOf(test, 6));
        EXPECT_TRUE(main->Busy);
        // The one-second display timer is not what ends the test.
        test.TestTimer->stop();
    });
    EXPECT_EQ(report.at("Label9"), QString::fromUtf8("00分02秒"));
    // Two lines of 30 on a page that was never completed: the time-out has to count them, since no
    // page turn did.
    EXPECT_EQ(report.at("SumLabel"), "60");
    EXPECT_EQ(report.at("RnoLabel"), "60");
    EXPECT_EQ(report.at("WnoLabel"), "0");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(main->Busy);
    EXPECT_TRUE(main->MPanel->isEnabled());
    EXPECT_FALSE(main->Panel4->isVisible());
    // The test's figures stay out of the practice session of the main window.
    EXPECT_EQ(main->Session.Stat().Sum, 0);
}

// The test counts the keys of the input method's composition like a practice: 击键
// and 码长 beside the time, then in the report and the record.
TEST_F(TestModeTest, KeysAreCountedShownReportedAndRecorded)
{
    int fewest = 0;
    const auto report = RunTest([&](TTestForm& test) {
        // The first character of the text, by a one-letter code and the space bar. Of
        // the fixture's characters only 中 has a code; the others count one key each.
        const QString first = Target(test, 4).left(1);
        fewest = first == QString::fromUtf8("中") ? 2 : 1;
        // The composition showing k stands for the first key; the commit that follows stands for
        // the space bar, the second.
        QInputMethodEvent code(QStringLiteral("k"), {});
        QApplication::sendEvent(QApplication::focusWidget(), &code);
        Commit(first);
        auto* figures = test.findChild<LiveFiguresLabel*>("TestFigures");
        // A failed ASSERT leaves only the lambda. The test window then runs on to its time-out and
        // RunTest() still returns.
        ASSERT_NE(figures, nullptr);
        // Brings the label up to date at once, so the check does not depend on when it would
        // refresh by itself.
        figures->Refresh();
        EXPECT_TRUE(figures->text().endsWith(QString::fromUtf8("\n码长 2.00"))) << figures->text().toStdString();
        test.TestTimer->stop();
    });
    // One character in two seconds is 30 a minute, and two keys in two seconds are 1.00 a second.
    // Two keys for one character give 2.00, against the fewest worked out above.
    EXPECT_EQ(report.at("KeyFiguresLabel"),
              QString::fromUtf8("速度 30.00 字/分　击键 1.00 键/秒　回改 0　错字 0\n码长 2.00　理论码长 %1.00\n"
                                "可用更短编码的字词：无")
                  .arg(fewest));
    ProgressRecord* record = main->Recording->Record();
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->Practices().empty());
    // The newest practice is the last entry, so back() is the test that has just ended.
    EXPECT_EQ(record->Practices().back().keysUsed, 2);
    EXPECT_EQ(record->Practices().back().fewestKeys, fewest);
    EXPECT_TRUE(record->Practices().back().keysCounted);
}

TEST_F(TestModeTest, ABrokenPieceOfMusicIsNamedBeforeTheTestAndSkipped)
{
    WriteFileBytes(install / "Key.wav", soundfiles::Wave(100));
    const auto good = install / "good.mid", broken = install / "broken.mid";
    WriteFileBytes(good, soundfiles::Midi(5000));
    WriteFileBytes(broken, "a text file, renamed\n");
    main->CfgData.MusicCount = 2;
    // The broken piece comes first in the list, so the good one can play only if the first is
    // passed over.
    main->CfgData.Music[0] = CfgEntry(broken);
    main->CfgData.Music[1] = CfgEntry(good);
    main->SysSetting.TestMusicKey = true;
    const auto report = RunTest([&](TTestForm& test) {
        // The message must already be there when the test window is up; the count after the test
        // shows that no second one followed.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8("已跳过"))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromStdString(broken.string())));
        EXPECT_EQ(test.TestMusicMediaPlayer->FileName(), good);
        EXPECT_EQ(test.TestMusicMediaPlayer->Mode(), PlayerMode::Playing);
        EXPECT_TRUE(test.TestMusicBtn->isVisible());
        EXPECT_TRUE(test.TestKeyMBtn->isVisible());
        Commit(Target(test, 4));
    });
    EXPECT_EQ(report.at("SumLabel"), "30");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TestModeTest, TheChosenInputMethodIsOnForTheTestAndTheDesktopsComesBackAfter)
{
    // The second argument is the desktop's state at the start: the keyboard layout, with the input
    // method off. The last check expects exactly this state again.
    FakeIme ime({{"xkb:us::eng", "English (US)"}, {"table:KorinWubi", "KorinWubi"}, {"pinyin", QString::fromUtf8("拼音")}},
                {"xkb:us::eng", false});
    main->SysSetting.MyImeName = "table:KorinWubi"; // configured by id
    main->SysSetting.TestTime = 1;
    RunTest([&](TTestForm&) {
        EXPECT_EQ(ime.desktop().state, (ImeState{"table:KorinWubi", true}));
    });
    // The setting holds the id, while the box shows the display name of the same entry.
    EXPECT_EQ(Find<QComboBox>("TestImeBox")->currentText(), "KorinWubi");
    EXPECT_EQ(ime.desktop().state, (ImeState{"xkb:us::eng", false}));
}

TEST_F(TestModeTest, AnUnreadableTestTextEndsTheTestWithAnErrorAfterTheWindowCloses)
{
    // Line ends alone leave no character to type. One message, a report of 0 and a main window
    // that can be used again are expected.
    WriteFileBytes(install / "Test.Dat", "\r\n\r\n");
    main->SysSetting.TestTime = 60;
    const auto report = RunTest([](TTestForm&) {});
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(report.at("SumLabel"), "0");
    EXPECT_FALSE(main->Busy);
    EXPECT_TRUE(main->MPanel->isEnabled());
}

// Pieces of the shipped kind, title mark first, one after another with no line end:
// wherever the random place falls, the test opens at the start of a piece.
TEST_F(TestModeTest, TheTextOpensAtTheStartOfAPiece)
{
    std::string text;
    // Each piece carries its title in front and ends in a wide space, so only the title mark shows
    // where a piece begins.
    for (int k = 0; k < 12; ++k)
        text += Utf8ToCp936("《题目：春日》作者：某人　" + ChineseLine(k) + "　");
    WriteFileBytes(install / "Test.Dat", text);
    main->SysSetting.TestTime = 1;
    // The place is random, so a second round tries another draw. One second is enough because only
    // the opening line is looked at.
    for (int round = 0; round < 2; ++round)
        RunTest([&](TTestForm& test) {
            EXPECT_TRUE(Target(test, 4).startsWith(QString::fromUtf8("《题目：春日》"))) << Target(test, 4).toStdString();
        });
}

// In a shared installation the machine's test text wins over the login's own and the shipped one.
TEST_F(TestModeTest, TheMachinesTestTextIsTheOneShown)
{
    TempDir login;
    // A reference, so the changes reach the main window's own Places, and they are made before
    // RunTest() opens the test.
    StatePlaces& places = main->Places;
    places.shared = true;
    places.stateDir = login / "data";
    places.systemDir = login / "etc";
    std::filesystem::create_directories(places.stateDir);
    std::filesystem::create_directories(places.systemDir);
    std::string own, machine;
    // The two texts differ only in their titles, so the start of the first line tells which file
    // was read.
    for (int k = 0; k < 12; ++k) {
        own += Utf8ToCp936("《自己的》" + ChineseLine(k) + "　");
        machine += Utf8ToCp936("《本机的》" + ChineseLine(k) + "　");
    }
    // With the Test.Dat from SetUp() in the install folder, three texts now compete, and the one
    // in systemDir must win.
    WriteFileBytes(places.stateDir / "Test.Dat", own);
    WriteFileBytes(places.systemDir / "Test.Dat", machine);
    main->SysSetting.TestTime = 1;
    RunTest([&](TTestForm& test) {
        EXPECT_TRUE(Target(test, 4).startsWith(QString::fromUtf8("《本机的》"))) << Target(test, 4).toStdString();
    });
}

} // namespace
