/*
 * Types into the three-line English practice page key by key and checks focus, scoring, key hints,
 * painting and the end of a lesson. Lesson 1 starts at the top of a known text, so lines and
 * counts can be given exactly; lesson 2 starts at a random place, so its page is checked by rules
 * that hold wherever it begins. Keys go to the edit that has the focus at that moment, which lets
 * one string run over several lines. Tests that end a lesson do so through the fixture's report
 * helper, since the report is a modal dialog.
 */
#include "PageFixture.h"

#include "platform/forms/PageControl.h"
#include "practice/core/MarkLine.h"
#include "practice/forms/LinePicture.h"
#include "platform/forms/ShadowLabel.h"
#include "practice/forms/ChinesePage.h"
#include "practice/forms/PracticeEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zobu;
using namespace zobu::test;

namespace {

using EnglishPageTest = PageTest;

TEST_F(EnglishPageTest, FullLinesMoveOnWithTheirSurplusAndLineThreeTurnsThePage)
{
    Start(1);
    auto* edit1 = Find<PracticeEdit>("Edit1");
    auto* edit2 = Find<PracticeEdit>("Edit2");
    auto* edit3 = Find<PracticeEdit>("Edit3");
    EXPECT_EQ(main->Session.Target(1), EnglishLine(0));
    ASSERT_EQ(Focused(), edit1);

    TypeKeys(EnglishLine(0));
    EXPECT_EQ(Focused(), edit2);

    // Line 2 is not complete: line 3 sends the focus back.
    edit3->setFocus();
    EXPECT_EQ(Focused(), edit2);

    // One more character in the full line 1 moves to the front of line 2.
    edit1->setFocus();
    // The extra character has to be typed behind the full text to count as surplus, so the caret
    // is put there first.
    edit1->CaretToEnd();
    TypeKeys("Z");
    EXPECT_EQ(edit1->text().toStdString(), EnglishLine(0));
    EXPECT_EQ(edit2->text(), "Z");
    EXPECT_EQ(Focused(), edit2);
    EXPECT_EQ(edit2->cursorPosition(), 1);

    TypeKeys(EnglishLine(1).substr(1) + EnglishLine(2));
    EXPECT_EQ(main->Session.Stat().Sum, 180);
    EXPECT_EQ(main->Session.Stat().Rno, 179);
    EXPECT_EQ(main->Session.Stat().Wno, 1);
    EXPECT_EQ(main->Session.Target(1), EnglishLine(3));
    EXPECT_TRUE(edit1->text().isEmpty() && edit2->text().isEmpty() && edit3->text().isEmpty());
    EXPECT_EQ(Focused(), edit1);
    EXPECT_EQ(main->Session.HintChar, EnglishLine(3).front());
}

// Prose from a random place: the page begins a sentence, every line ends with the space
// after the last whole word that fits (a faint mark shows it) and the next line goes on
// with the next word.
TEST_F(EnglishPageTest, ProseLinesBreakAfterWholeWordsAndThePageBeginsASentence)
{
    const char* const sentences[] = {"The father shall bless the children of his house.",
                                     "And they went up into the mountain to pray, and it came to pass.",
                                     "Behold, a sower went forth to sow!", "Is it not written, \"Seek and find\"?"};
    // The file gets line breaks and the flat copy does not, because reading skips the breaks and
    // the targets hold none.
    std::string text, flat;
    for (int i = 0; i < 60; ++i) {
        text += std::string(sentences[i % 4]) + " \r\n";
        flat += std::string(sentences[i % 4]) + " ";
    }
    WriteFileBytes(install / "ZOBU.OV2", text);
    // Doubled, so that a page which runs past the end of the file and on from its start is still
    // found as one piece.
    const std::string ring = flat + flat;
    // The start is random, so several rounds are run to try different places.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        Start(2);
        const std::string page = main->Session.Target(1) + main->Session.Target(2) + main->Session.Target(3);
        const std::size_t at = ring.find(page);
        ASSERT_NE(at, std::string::npos) << page;
        const std::string before = ring.substr(0, at);
        // A page begins a sentence if it starts the file or if the text before it ends with a
        // closing mark and a space.
        EXPECT_TRUE(at == 0 || before.ends_with(". ") || before.ends_with("! ") || before.ends_with("? ")) << page;
        std::size_t next = at;
        for (int i = 1; i <= 3; ++i) {
            const std::string& line = main->Session.Target(i);
            next += line.size();
            const std::size_t nextWord = ring.find(' ', next) + 1 - next;
            EXPECT_LE(line.size(), 60u) << line;
            EXPECT_EQ(line.back(), ' ') << line;
            EXPECT_GT(line.size() + nextWord, 60u) << line;
        }
        const QImage& picture = Find<LinePicture>("EnglishImage1")->Image();
        bool marked = false;
        // The closing space of a nearly full line lies in the right half, so the search for its
        // mark is kept to that half.
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                marked = marked || picture.pixelColor(x, y) == kEndSpaceMark;
        EXPECT_TRUE(marked);
        // The lesson has to be ended before the next round can start a new one at another place.
        RunToReport([&] { Find<QPushButton>("BitBtn14")->click(); });
    }
}

TEST_F(EnglishPageTest, BackspaceInAnEmptyLineTakesTheLastCharacterAbove)
{
    int sounds = 0;
    main->SysSetting.LxKeyMusic = true;
    main->KeySoundOn = true;
    main->PlayKeySound = [&] { ++sounds; };
    Start(1);
    auto* edit1 = Find<PracticeEdit>("Edit1");

    // There is no line above the first, so the key changes neither text nor focus, yet it still
    // counts as a sound.
    QTest::keyClick(Focused(), Qt::Key_Backspace);
    EXPECT_EQ(Focused(), edit1);
    EXPECT_TRUE(edit1->text().isEmpty());

    TypeKeys(EnglishLine(0));
    QTest::keyClick(Focused(), Qt::Key_Backspace);
    EXPECT_EQ(Focused(), edit1);
    EXPECT_EQ(edit1->text().toStdString(), EnglishLine(0).substr(0, 59));
    EXPECT_EQ(edit1->cursorPosition(), 59);
    // One Backspace in the empty line, 60 characters and one more Backspace make 62.
    EXPECT_EQ(sounds, 62);

    // F1 goes to the diagram and makes no sound.
    int diagrams = 0;
    // The handler belongs to the Chinese page, so this also shows that F1 on the English page is
    // passed on to it.
    dynamic_cast<ChinesePage*>(main->PageOf(main->TabSheet3))->BmLabel7Click = [&] { ++diagrams; };
    QTest::keyClick(Focused(), Qt::Key_F1);
    EXPECT_EQ(diagrams, 1);
    EXPECT_EQ(sounds, 62);
}

TEST_F(EnglishPageTest, TheHintShowsTheKeyAndShiftOfTheNextCharacter)
{
    Start(1);
    auto* key = Find<QLabel>("EnglishImage");
    auto* shift = Find<QLabel>("ShiftImage");
    const auto onKey = [](int n) {
        const KeyRect r = FixtureKeyRect(n);
        // The overlays sit 2 pixels right of and below the key's corner: key 26 has its corner at
        // 300, 60, so its overlay is at 302, 62.
        return QRect(r.Left + 2, r.Top + 2, r.Width(), r.Height());
    };
    // The line starts "aA: ": each row is the state before typing its character.
    struct Case { char next; int key; int shiftKey; };
    // -1 means that no Shift is needed and its overlay must be hidden. The letter takes the right
    // Shift and the colon the left one.
    const Case cases[] = {{'a', 26, -1}, {'A', 26, kRightShiftKey}, {':', 35, kLeftShiftKey}, {' ', 47, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        EXPECT_EQ(main->Session.HintChar, c.next);
        EXPECT_FALSE(key->isHidden());
        EXPECT_EQ(key->geometry(), onKey(c.key));
        EXPECT_EQ(shift->isHidden(), c.shiftKey < 0);
        if (c.shiftKey >= 0) {
            EXPECT_EQ(shift->geometry(), onKey(c.shiftKey));
        }
        // Typing the expected character moves the hint on to the next row, so the checks have to
        // come before it.
        TypeKeys(std::string(1, c.next));
    }
}

// The typed lines and their pictures paint every pixel of their rectangles, so what
// lies under them is never painted for a key: drawn alone over magenta, none shows.
TEST_F(EnglishPageTest, LinesAndPicturesPaintTheirWholeRectangles)
{
    Start(1);
    // The fourth character should be a space, so the "x" brings a wrong character into the
    // painting as well.
    TypeKeys("aA:x");
    for (const char* name : {"Edit1", "Edit2", "EnglishImage1", "EnglishImage2"}) {
        QWidget* w = Find<QWidget>(name);
        QImage image(w->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        // Empty flags leave out the window background and the child widgets that render draws by
        // default; a background fill would hide the gaps this test looks for.
        w->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        int magenta = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                magenta += image.pixelColor(x, y) == QColor(Qt::magenta);
        EXPECT_EQ(magenta, 0) << name;
        // The attribute tells Qt that the widget fills its whole area, which holds only while the
        // magenta count above is zero.
        EXPECT_TRUE(w->testAttribute(Qt::WA_OpaquePaintEvent)) << name;
    }
}

TEST_F(EnglishPageTest, WithoutTheHintNoOverlayShows)
{
    main->SysSetting.EnglishHelp = false;
    Start(1);
    // With the hint on, this text would have shown the key overlay from the start and the Shift
    // overlay at "A" and ":".
    TypeKeys("aA:");
    EXPECT_TRUE(Find<QLabel>("EnglishImage")->isHidden());
    EXPECT_TRUE(Find<QLabel>("ShiftImage")->isHidden());
}

TEST_F(EnglishPageTest, ShortKeyFileShowsTheMessageAndThePracticeGoesOn)
{
    // Eight bytes a record give 30 records, fewer than the page's keys need.
    WriteFileBytes(install / "ZOBU.KPF", std::string(8 * 30, '\0'));
    Start(1);
    // Records 0..29 only: the space bar (47) fails, the key of 'a' (26) is there.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().toStdString(), std::string(kTamperedMessage));
    TypeKeys("a");
    // 'A' needs the right Shift (49), which fails too; typing goes on.
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(Find<PracticeEdit>("Edit1")->text(), "a");
}

TEST_F(EnglishPageTest, CountdownAtZeroEndsThePracticeLikeTheButton)
{
    Start(1);
    TypeKeys("aA");
    main->Session.SetRemain(1);
    // One second is left, so a single direct call of the timer's handler reaches zero without
    // waiting for the clock.
    const auto report = RunToReport([&] { main->LxTimer1Timer(); });
    EXPECT_EQ(report.at("SumLabel"), "2");
    // The report gives the full 600 seconds of the fixture as time spent, while the page's own
    // clock stands at zero.
    EXPECT_EQ(report.at("Label9"), QString::fromUtf8("10分00秒"));
    EXPECT_EQ(Find<QLabel>("Label3")->text(), QString::fromUtf8("00分00秒"));
    EXPECT_FALSE(main->Busy);
    EXPECT_FALSE(main->LxTimer1->isActive());
    EXPECT_TRUE(main->PageControl1->isHidden());
    EXPECT_TRUE(main->MPanel->isEnabled());
    // The report still showed 2, so the counts are cleared after it has taken its figures.
    EXPECT_EQ(main->Session.Stat().Sum, 0);
}

} // namespace
