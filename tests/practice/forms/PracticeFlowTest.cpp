// The practice flow under the things a learner does that the happy path does not:
// ending during a page set-up, ending twice, starting a lesson whose text is
// missing or empty, overflowing into a full line, typing fast across a page turn,
// and input methods on the practice edits.
#include "PageFixture.h"

#include "common/FakeIme.h"
#include "common/FileBytes.h"
#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScreenInfo.h"
#include "practice/forms/PracticeEdit.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <filesystem>

using namespace zobu;
using namespace zobu::test;

namespace {

class PracticeFlowTest : public PageTest {
protected:
    PracticeEdit* Edit(int tag) { return Find<PracticeEdit>(("Edit" + std::to_string(tag)).c_str()); }
    // Counts the reports shown while run runs, closing each.
    int ReportsDuring(const std::function<void()>& run)
    {
        int reports = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* report = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++reports;
                report->close();
            }
        });
        poll.start();
        run();
        QTest::qWait(50);
        // The window manager gives the activation back when the report closes.
        QApplication::setActiveWindow(main.get());
        return reports;
    }
};

// The end action queued so that it runs during the page's start (the last tick,
// a click on "结束练习"): the start stops, nothing reads a released text, and the
// window is idle with one report.
TEST_F(PracticeFlowTest, EndDuringThePageStartStopsTheStart)
{
    for (int kind : {1, 5}) {
        SCOPED_TRACE(kind);
        const int endTag = kind == 1 ? 7777 : 8888;
        const int reports = ReportsDuring([&] {
            QTimer::singleShot(0, main.get(), [&] { main->BitBtn14Click(endTag); });
            main->StartLesson(kind);
        });
        EXPECT_EQ(reports, 1);
        EXPECT_FALSE(main->Busy);
        EXPECT_FALSE(main->PracticeOn());
        EXPECT_FALSE(main->Session.HasText());
        EXPECT_FALSE(main->LxTimer1->isActive());
    }
}

// A second end queued while the first runs (a click and the last tick) does nothing:
// one report, the page counted once.
TEST_F(PracticeFlowTest, TheFirstEndWinsAndTheSecondDoesNothing)
{
    Start(1);
    TypeKeys(EnglishLine(0));
    int reports = ReportsDuring([&] {
        QTimer::singleShot(0, main.get(), [&] { Find<QPushButton>("BitBtn14")->click(); });
        main->BitBtn14Click(7777);
    });
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(main->Busy);
    // A tick that was already queued finds the practice over.
    main->LxTimer1Timer();
    EXPECT_FALSE(main->LxTimer1->isActive());
}

// A lesson whose text is missing or holds nothing to type is refused: the error,
// Busy off, and nothing of the previous practice left to report.
TEST_F(PracticeFlowTest, ALessonWithoutTextIsRefusedAndKeepsNoOldState)
{
    struct Case {
        int kind;
        const char* file;
        bool remove; // otherwise emptied to line ends only
        const char* endButton;
    };
    const Case cases[] = {{1, "ZOBU.OV1", true, "BitBtn14"},
                          {5, "ZOBU.OV5", true, "BitBtn18"},
                          {1, "ZOBU.OV1", false, "BitBtn14"},
                          {5, "ZOBU.OV5", false, "BitBtn18"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.remove ? " missing" : " empty"));
        // An earlier practice with something typed, ended.
        Start(c.kind);
        Commit(c.kind == 1 ? EnglishLine(0).substr(0, 10) : ChineseLine(0).substr(0, 9));
        EXPECT_EQ(ReportsDuring([&] { Find<QPushButton>(c.endButton)->click(); }), 1);

        const std::string kept = ReadBytes(install / c.file);
        if (c.remove)
            std::filesystem::remove(install / c.file);
        else
            WriteFileBytes(install / c.file, "\r\n\r\n");
        EXPECT_THROW(main->StartLesson(c.kind), FileError);
        EXPECT_FALSE(main->Busy);
        EXPECT_FALSE(main->PracticeOn());
        EXPECT_FALSE(main->PageControl1->isVisible());
        EXPECT_TRUE(main->MPanel->isEnabled());
        EXPECT_FALSE(main->Session.HasText());
        for (int tag = 0; tag < PracticeSession::kTags; ++tag)
            EXPECT_TRUE(main->Session.Target(tag).empty());
        EXPECT_EQ(main->Session.Stat().Sum, 0);
        EXPECT_EQ(ReportsDuring([&] { Find<QPushButton>(c.endButton)->click(); }), 0);
        WriteFileBytes(install / c.file, kept);
    }
}

// A word committed at the end of line 5 whose surplus completes line 6: the page is
// counted once, with line 5 cut to its target (360 bytes, not 362).
TEST_F(PracticeFlowTest, SurplusThatCompletesLineSixIsCountedOnce)
{
    Start(5);
    for (int k = 0; k < 4; ++k)
        Commit(ChineseLine(k));
    Commit(QString::fromUtf8(ChineseLine(4)).left(29).toStdString());
    ASSERT_EQ(Focused(), Edit(8));
    Edit(9)->setText(QString::fromUtf8(ChineseLine(5)).left(29));
    Edit(8)->setFocus();
    Commit(QString::fromUtf8(ChineseLine(4)).right(1).toStdString()
           + QString::fromUtf8(ChineseLine(5)).right(1).toStdString());
    EXPECT_EQ(main->Session.Stat().Sum, 360);
    EXPECT_EQ(main->Session.Stat().Rno, 360);
    EXPECT_EQ(main->Session.Target(4), Utf8ToCp936(ChineseLine(6)));
    EXPECT_EQ(Focused(), Edit(4));
    EXPECT_TRUE(Edit(4)->text().isEmpty());
}

// Keys typed without pause across the page turn: the page turns exactly once and
// every key after the turn lands, in order, in line 1 of the next page.
TEST_F(PracticeFlowTest, ABurstOfKeysAcrossThePageTurnLandsInTheNextPage)
{
    Start(1);
    const std::string page = EnglishLine(0) + EnglishLine(1) + EnglishLine(2);
    const std::string after = EnglishLine(3).substr(0, 20);
    QWindow* window = main->windowHandle();
    for (const char c : page + after) {
        const QString text(QChar::fromLatin1(c));
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, text));
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, text));
    }
    QTest::qWait(100);
    EXPECT_EQ(main->Session.Stat().Sum, 180);
    EXPECT_EQ(main->Session.Stat().Rno, 180);
    EXPECT_EQ(main->Session.Target(1), EnglishLine(3));
    EXPECT_EQ(Edit(1)->text().toStdString(), after);
    EXPECT_EQ(Focused(), Edit(1));
}

// The window stays active through the start of a practice: the caret is in line 1.
TEST_F(PracticeFlowTest, ThePracticeStartsWithTheCaretInLineOne)
{
    for (int kind : {1, 5}) {
        SCOPED_TRACE(kind);
        main->StartLesson(kind);
        EXPECT_TRUE(main->isActiveWindow());
        EXPECT_EQ(Focused(), Edit(kind == 1 ? 1 : 4));
        ReportsDuring([&] { main->BitBtn14Click(kind == 1 ? 7777 : 8888); });
    }
}

// English lines take no text from an input method and turn Chinese input off; the
// Chinese lines switch to the configured one (by display name or id), sound a key
// the input method takes, and the desktop's engine comes back at the end.
TEST_F(PracticeFlowTest, InputMethodsOnThePracticeLines)
{
    FakeIme ime({{"xkb:us::eng", "English (US)"}, {"table:KorinWubi", "KorinWubi"}}, {"table:KorinWubi", true});
    int keySounds = 0;
    main->PlayKeySound = [&] { ++keySounds; };
    main->SysSetting.LxKeyMusic = true;
    main->SysSetting.MyImeName = "KorinWubi";

    // What the input context asks before it passes keys on: an English line takes no
    // input method, so a framework's hotkey cannot switch Chinese input on there.
    const auto takesInputMethod = [](QWidget* edit) {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(edit, &query);
        return query.value(Qt::ImEnabled).toBool();
    };
    Start(1);
    EXPECT_FALSE(ime.desktop().state.active);
    EXPECT_FALSE(takesInputMethod(Edit(1)));
    Commit("圭昰");
    EXPECT_TRUE(Edit(1)->text().isEmpty());
    ReportsDuring([&] { main->BitBtn14Click(7777); });
    EXPECT_EQ(ime.desktop().state, (ImeState{"table:KorinWubi", true}));

    ime.desktop().state = {"xkb:us::eng", false};
    Start(5);
    main->KeySoundOn = true;
    EXPECT_EQ(ime.desktop().state, (ImeState{"table:KorinWubi", true}));
    EXPECT_TRUE(takesInputMethod(Edit(4)));
    QInputMethodEvent preedit(QStringLiteral("k"), {});
    QApplication::sendEvent(Focused(), &preedit);
    Commit("中");
    EXPECT_EQ(keySounds, 2);
    EXPECT_EQ(Edit(4)->text(), QString::fromUtf8("中"));
    ReportsDuring([&] { main->BitBtn14Click(8888); });
    EXPECT_EQ(ime.desktop().state, (ImeState{"xkb:us::eng", false}));
}

} // namespace

namespace {

// On a 640 × 480 screen the practice page lies over the mode column; it must hide
// the column's captions instead of letting them print through.
TEST_F(PracticeFlowTest, OnASmallScreenThePageCoversTheModeColumn)
{
    main.reset();
    OverrideScreenSize(QSize(640, 480));
    main = std::make_unique<TMainWForm>(install.path());
    main->SysSetting.LxTime = 600;
    main->show();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->StartLesson(5);
    QWidget* page = main->TabSheet3;
    const QRect column = main->MPanel->geometry();
    const QImage shot = main->grab().toImage();
    const QColor face = page->palette().color(QPalette::Window);
    int covered = 0;
    // Blank points of the page (between its strip and its captions) over the column.
    for (int y = 340; y < 398; y += 3) {
        const QPoint at = page->mapTo(main.get(), QPoint(50, y));
        if (!column.contains(at) || page->childAt(QPoint(50, y)))
            continue;
        ++covered;
        EXPECT_EQ(shot.pixelColor(at), face) << y;
    }
    EXPECT_GT(covered, 0);
    ReportsDuring([&] { main->BitBtn14Click(8888); });
}

} // namespace
