/*
 * Drives the Chinese practice page the way an input method does and checks where the characters
 * land, how they are scored and which code hints show. Each test starts lesson 5 through the page
 * fixture, commits text into whichever edit has the focus, then reads the edits, the session
 * counts or the line pictures. The fixture's lines hold 30 two-byte characters, so the expected
 * counts follow from 60 bytes a line and six lines a page. Settings that shape the page are
 * changed before the lesson starts.
 */
#include "PageFixture.h"

#include "platform/core/Cp936.h"
#include "practice/core/MarkLine.h"
#include "practice/forms/ChinesePage.h"
#include "practice/forms/LinePicture.h"
#include "practice/forms/PracticeEdit.h"
#include "wubi/core/CodeTable.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace zobu;
using namespace zobu::test;

namespace {

class ChinesePageTest : public PageTest {
protected:
    ChinesePage* Page() { return dynamic_cast<ChinesePage*>(main->PageOf(main->TabSheet3)); }
    PracticeEdit* Edit(int tag) { return Find<PracticeEdit>(("Edit" + std::to_string(tag)).c_str()); }
};

// The characters of a UTF-8 line from character first on, count characters.
std::string Chars(const std::string& line, int first, int count = 30)
{
    // Positions count UTF-16 units, which equal characters here because the test characters take
    // one unit each.
    return QString::fromUtf8(line).mid(first, count).toStdString();
}

QString Record(const char* word, const char* code)
{
    // The record is encoded as the code table stores it and then decoded, so the expected text has
    // the same form as a hint slot.
    return FromCp936(EncodeCodeRecord({Utf8ToCp936(word), code}));
}

TEST_F(ChinesePageTest, CommittedWordsOverflowIntoTheNextLineAndLineSixTurnsThePage)
{
    Start(5);
    ASSERT_EQ(Focused(), Edit(4));
    Commit(ChineseLine(0));
    EXPECT_EQ(Focused(), Edit(5));

    // A two-character word when one character of line 2 is left.
    Commit(Chars(ChineseLine(1), 0, 29));
    Commit(Chars(ChineseLine(1), 29, 1) + Chars(ChineseLine(2), 0, 1));
    EXPECT_EQ(Edit(5)->text().toStdString(), ChineseLine(1));
    EXPECT_EQ(Edit(6)->text().toStdString(), Chars(ChineseLine(2), 0, 1));
    EXPECT_EQ(Focused(), Edit(6));
    EXPECT_EQ(Edit(6)->cursorPosition(), 1);

    // Line 4 cannot be entered before line 3 is complete.
    Edit(7)->setFocus();
    EXPECT_EQ(Focused(), Edit(6));

    // Character 0 of this line already arrived as overflow, so the 29 that remain are committed.
    Commit(Chars(ChineseLine(2), 1));
    Commit(ChineseLine(3));
    Commit(ChineseLine(4));
    // The surplus of line 6 is counted wrong and dropped with the page.
    Commit(ChineseLine(5) + "巾");
    // The counts are in bytes: six lines of 60 make 360, and the surplus character adds 2 to both
    // the sum and the wrong count.
    EXPECT_EQ(main->Session.Stat().Sum, 362);
    EXPECT_EQ(main->Session.Stat().Wno, 2);
    EXPECT_EQ(main->Session.Target(4), Utf8ToCp936(ChineseLine(6)));
    EXPECT_EQ(Focused(), Edit(4));
    EXPECT_TRUE(Edit(4)->text().isEmpty() && Edit(9)->text().isEmpty());
}

TEST_F(ChinesePageTest, HintSlotsShowTheCodesAfterTheCaret)
{
    Start(5);
    const QString none;
    struct Case {
        const char* typed;   // committed before looking
        QString hints[5];
    };
    // The rows build on each other without a restart. After "中" the text goes on with 文人民, so 文
    // and 文人 match; after the third row it goes on with 堂, which begins no record.
    const Case cases[] = {
        {"", {Record("中", "k"), Record("中文", "khyy"), Record("中文人", "kyw"), Record("中文人民", "kywn"),
              Record("中文人民大会", "kywd")}},
        {"中", {Record("文", "yygy"), Record("文人", "yywu"), none, none, none}},
        {"文人民大会", {none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Commit(c.typed);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(Page()->HintSlot(k), c.hints[k - 1]) << "slot " << k;
    }
    EXPECT_TRUE(Find<QLabel>("BmLabel7")->isVisibleTo(main.get()));
}

TEST_F(ChinesePageTest, WithoutAutoHelpThePanelStaysEmptyAndTheLinkHidden)
{
    main->SysSetting.AutoHelp = false;
    Start(5);
    Commit("中");
    // With the help on, the slots after "中" would hold 文 and 文人, so empty slots here come from the
    // setting and not from a lack of matches.
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(Page()->HintSlot(k).isEmpty());
    EXPECT_FALSE(Find<QLabel>("BmLabel7")->isVisibleTo(main.get()));
    EXPECT_FALSE(Find<QLabel>("BmLabel6")->isVisibleTo(main.get()));
}

TEST_F(ChinesePageTest, BackspaceInAnEmptyLineRemovesAWholeCharacterAbove)
{
    Start(5);
    Commit(ChineseLine(0));
    // The full first line has passed the focus to the empty second one, so this key has to reach
    // back across the line border.
    QTest::keyClick(Focused(), Qt::Key_Backspace);
    EXPECT_EQ(Focused(), Edit(4));
    EXPECT_EQ(Edit(4)->text().toStdString(), Chars(ChineseLine(0), 0, 29));
}

TEST_F(ChinesePageTest, EditsRefuseTextBeyondTheirByteLimit)
{
    Start(5);
    // Line 1 takes 70 bytes: 34 characters fit after "中", the rest of a long word is cut.
    Commit("中");
    Commit(Chars(ChineseLine(1), 0, 29) + "甲乙丙丁戊己庚辛");
    const std::string kept = ToCp936(Edit(5)->text());
    EXPECT_EQ(ToCp936(Edit(4)->text()).size() + kept.size(), 70u);
}

} // namespace

namespace {

// A turned page leaves no mark of the old one: every picture shows its new line plain.
TEST_F(ChinesePageTest, PageTurnRedrawsEveryLinePlain)
{
    Start(5);
    auto count = [](const QImage& image, const std::function<bool(QColor)>& is) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += is(image.pixelColor(x, y));
        return n;
    };
    auto red = [](QColor c) { return c == kWrongBack; };
    // Text pixels may be blended at their edges, so dark is a range and not pure black.
    auto dark = [](QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; };
    // None of the first ten target characters is 巾, so each one is marked wrong.
    Commit("巾巾巾巾巾巾巾巾巾巾");
    LinePicture* first = Find<LinePicture>("ChinaImage1");
    ASSERT_GT(count(first->Image(), red), 0);
    // This is a copy, not a reference, because the picture is drawn anew by the page turn and must
    // still be compared with its old state.
    const QImage before = first->Image();

    Find<QPushButton>("BitBtn17")->click();
    EXPECT_EQ(main->Session.Stat().Wno, 20); // ten characters of two bytes, scored before the turn
    for (int i = 1; i <= 6; ++i) {
        const QImage& image = Find<LinePicture>(("ChinaImage" + std::to_string(i)).c_str())->Image();
        EXPECT_EQ(count(image, red), 0) << i;
        EXPECT_GT(count(image, dark), 0) << i;
    }
    EXPECT_NE(first->Image(), before);
}

} // namespace
