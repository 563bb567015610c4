#include "DrillFixture.h"

#include "common/FakeIme.h"

#include "common/FileBytes.h"
#include "media/forms/SoundControls.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/PageControl.h"
#include "practice/core/MarkLine.h"
#include "wubi/core/MnemonicLines.h"
#include "wubi/core/RootDrill.h"
#include "wubi/core/WubiKeys.h"
#include "platform/forms/DevicePicture.h"
#include "wubi/forms/RootDrillPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <tuple>

using namespace zobu;
using namespace zobu::test;

namespace {

const QColor kLime{0, 255, 0}, kFuchsia{255, 0, 255}, kRed{255, 0, 0};

class RootDrillPageTest : public DrillTest {
protected:
    RootDrillPage* Page() { return dynamic_cast<RootDrillPage*>(main->PageOf(main->TabSheet2)); }
    QColor Pixel(int x, int y) { return Page()->ZgImage->Image().pixelColor(x, y); }
    // Inside the square of a root glyph drawn at (x, y), and under its lower-right corner.
    QColor Inside(int x, int y) { return Pixel(x + kSquareFirst, y + kSquareFirst); }
    QColor Shadow(int x, int y) { return Pixel(x + kSquareLast + 1, y + kSquareLast + 1); }
    int AnswerX(int cell) { return Page()->Page().answerX[static_cast<std::size_t>(cell)]; }
    int AnswerY(int cell) { return Page()->Page().answerY[static_cast<std::size_t>(cell)]; }
    // The position mark is a bar over the top rows of the answer cell.
    bool PositionMarkAt(int cell) { return Pixel(AnswerX(cell) + 8, AnswerY(cell) + 1) == kFuchsia; }
    char Answer(int cell) { return Page()->Page().keyLetter[static_cast<std::size_t>(cell)]; }
    static char Lower(char c) { return static_cast<char>(c - 'A' + 'a'); }
    char WrongFor(int cell) { return Answer(cell) == 'A' ? 'B' : 'A'; }
    MediaPlayer* ErrorSound() { return main->Sounds->ZgMediaPlayer; }
};

TEST_F(RootDrillPageTest, FreshPageShowsTwentyRootsTheMarkAndTheHint)
{
    StartDrill("BitBtn20");
    ASSERT_EQ(main->PageControl1->activePage(), main->TabSheet2);
    EXPECT_TRUE(main->Busy);
    EXPECT_FALSE(main->MPanel->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("ZgEdit"));
    EXPECT_EQ(Text("Label6"), QString::fromUtf8("10分00秒"));
    EXPECT_EQ(Text("ZgLxZTimerLabel2"), QString::fromUtf8("10分00秒"));

    // Two blocks of ten columns, 45 pixels apart; each answer cell 30 pixels under its root.
    for (int cell = 0; cell < kRootPageCells; ++cell) {
        const int x = 35 + 45 * (cell % 10);
        const int y = cell < 10 ? 30 : 90;
        SCOPED_TRACE(cell);
        EXPECT_EQ(Inside(x, y), kLime);
        EXPECT_EQ(Shadow(x, y), QColor(Qt::black));
        EXPECT_EQ(Pixel(x, y), ButtonFaceColour());
        EXPECT_EQ(AnswerY(cell), y + 30);
        EXPECT_EQ(PositionMarkAt(cell), cell == 0);
    }

    const int key = Page()->Page().keyIndex[0];
    EXPECT_EQ(Text("ZgMessageLabel"), QString::fromUtf8(MnemonicLines[static_cast<std::size_t>(key)].data()));
    EXPECT_EQ(Text("ZgMessageLabel2"), Text("ZgMessageLabel"));
    EXPECT_EQ(main->Session.HintChar, Answer(0));
    EXPECT_EQ(main->Session.HintChar, std::toupper(KeyLetter(key)));
    EXPECT_TRUE(Find<QLabel>("ZgKeyImage1")->isVisible());

    EndDrill("BitBtn16");
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(messages.empty());
}

TEST_F(RootDrillPageTest, KeysMarkRightAndWrongAndBackspaceTakesThemBack)
{
    FakeIme ime({{"xkb:us::eng", "English (US)"}, {"table:KorinWubi", "KorinWubi"}}, {"table:KorinWubi", true});
    StartDrill("BitBtn20");
    EXPECT_FALSE(ime.desktop().state.active); // Chinese input is off while the drill has the keys
    const QImage fresh = Page()->ZgImage->Image();

    // What is not a Wubi letter changes nothing, input-method text included.
    Type("ZgEdit", "Z1 ");
    Commit("ZgEdit", "王");
    EXPECT_EQ(Page()->Position(), 0);
    EXPECT_EQ(Page()->ZgImage->Image(), fresh);
    EXPECT_TRUE(Find<QLineEdit>("ZgEdit")->text().isEmpty());

    // The right letter in lower case draws the root black with a white shadow.
    Type("ZgEdit", std::string(1, Lower(Answer(0))));
    EXPECT_EQ(Inside(AnswerX(0), AnswerY(0)), QColor(Qt::black));
    EXPECT_EQ(Shadow(AnswerX(0), AnswerY(0)), QColor(Qt::white));
    EXPECT_NE(ErrorSound()->Mode(), PlayerMode::Playing);
    EXPECT_TRUE(PositionMarkAt(1));

    // A wrong letter, typed on the focused "下一页" button: the red mark and the error sound.
    QTest::keyClick(Find<QPushButton>("BitBtn15"), WrongFor(1));
    EXPECT_EQ(Pixel(AnswerX(1) + 1, AnswerY(1) + 1), kRed);
    EXPECT_EQ(Pixel(AnswerX(1) + 15, AnswerY(1)), QColor(Qt::black)); // second layer
    EXPECT_EQ(ErrorSound()->Mode(), PlayerMode::Playing);
    EXPECT_EQ(Page()->Position(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("ZgEdit"));
    EXPECT_EQ(main->Session.HintChar, Answer(2));

    // Backspace removes the red mark and puts the position mark back; a second one also
    // clears the answer before it; at cell 0 it stays there.
    Type("ZgEdit", "\b");
    EXPECT_EQ(Page()->Position(), 1);
    EXPECT_TRUE(PositionMarkAt(1));
    EXPECT_NE(Pixel(AnswerX(1) + 1, AnswerY(1) + 1), kRed);
    EXPECT_EQ(Pixel(AnswerX(2) + 8, AnswerY(2) + 1), ButtonFaceColour());
    Type("ZgEdit", "\b\b");
    EXPECT_EQ(Page()->Position(), 0);
    EXPECT_EQ(Page()->ZgImage->Image(), fresh);
}

TEST_F(RootDrillPageTest, TwentiethKeyTurnsThePageAndTenPagesHoldEveryRootOnce)
{
    StartDrill("BitBtn20");
    const RootDrill& drill = Page()->Drill();
    std::string all;
    for (const std::string& page : drill.pages)
        all += page;
    std::vector<std::string> codes, pool;
    for (std::size_t i = 0; i < all.size(); i += 4)
        codes.push_back(all.substr(i, 4));
    const std::string key_order = RootPool(drill.rootCounts);
    for (std::size_t i = 0; i < key_order.size(); i += 4)
        pool.push_back(key_order.substr(i, 4));
    ASSERT_EQ(codes.size(), 200u);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, pool); // the pool is in key order, so sorted already

    std::string typed;
    for (int cell = 0; cell < kRootPageCells; ++cell)
        typed += WrongFor(cell);
    typed.back() = Answer(kRootPageCells - 1);
    Type("ZgEdit", typed.substr(0, kRootPageCells - 1));
    EXPECT_EQ(Page()->Position(), kRootPageCells - 1);
    Type("ZgEdit", typed.substr(kRootPageCells - 1));
    EXPECT_EQ(Page()->Position(), 0);
    EXPECT_TRUE(PositionMarkAt(0));
    EXPECT_FALSE(PositionMarkAt(19));
    for (int cell : {1, 19})
        EXPECT_EQ(Pixel(AnswerX(cell) + 1, AnswerY(cell) + 1), ButtonFaceColour()) << cell;

    // Pages 2 .. 10 by "下一页", then page 1 again.
    for (int page = 1; page <= kRootPages; ++page) {
        const std::string& codesOnPage = drill.pages[static_cast<std::size_t>(page % kRootPages)];
        SCOPED_TRACE(page);
        for (int cell = 0; cell < kRootPageCells; ++cell)
            EXPECT_EQ(Page()->Page().code[static_cast<std::size_t>(cell)],
                      codesOnPage.substr(static_cast<std::size_t>(4 * cell), 4));
        QTest::mouseClick(Find<QPushButton>("BitBtn15"), Qt::LeftButton);
    }
}

TEST_F(RootDrillPageTest, WithoutAutoHelpNoHintShows)
{
    main->SysSetting.AutoHelp = false;
    StartDrill("BitBtn20");
    Type("ZgEdit", std::string(1, Answer(0)));
    EXPECT_TRUE(Text("ZgMessageLabel").isEmpty());
    EXPECT_TRUE(Text("ZgMessageLabel2").isEmpty());
    EXPECT_FALSE(Find<QLabel>("ZgKeyImage1")->isVisible());
}

TEST_F(RootDrillPageTest, DamagedRootFontRefusesToStart)
{
    const GlyphFont good = DrillFont();
    const std::string goodBytes = EncodeGlyphFont(good);
    GlyphFont fewer = good;
    fewer.rootCounts[3] -= 1;
    std::string tooMany = goodBytes;
    tooMany[2 * 4 + 1] = 13;  // a key of 13 roots reads into the next key's glyphs
    tooMany[2 * 5 + 1] = static_cast<char>(tooMany[2 * 5 + 1] - (13 - good.rootCounts[4]));
    std::string wrongLetter = goodBytes;
    wrongLetter[0] = 'Z';
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"199 roots", EncodeGlyphFont(fewer)},
        {"13 roots on a key", tooMany},
        {"cut short before the marks", goodBytes.substr(0, 10610 + 64)},
        {"key table only", goodBytes.substr(0, 50)},
        {"empty", ""},
        {"wrong key letter", wrongLetter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(install / "ZOBU.ZGF", c.bytes);
        messages.clear();
        StartDrill("BitBtn20");
        EXPECT_EQ(messages, std::vector<QString>{QString::fromUtf8("字根字库文件已损坏")});
        EXPECT_TRUE(Idle());
        EXPECT_TRUE(main->FPanel->isVisible());
        EXPECT_EQ(main->PageControl1->activePage(), nullptr);
    }
}

// The root keyboard is read when a drill first shows it, not with the window: a picture
// laid into the installation after the window opened is the one the root drill and the
// short drills show.
TEST_F(RootDrillPageTest, RootKeyboardIsReadOnFirstShow)
{
    QImage picture(kRootKeyboardSize, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 200));
    ASSERT_TRUE(picture.save(QString::fromStdString((install / "RootKeyboard.bmp").string()), "BMP"));
    for (const auto& [button, end, keyboard] : {std::tuple{"BitBtn20", "BitBtn16", "Image5"},
                                                std::tuple{"BitBtn21", "BitBtn25", "Image62"}}) {
        SCOPED_TRACE(button);
        StartDrill(button);
        const QImage shown = Find<QLabel>(keyboard)->pixmap().toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(10, 120, 200));
        EndDrill(end);
    }
}

} // namespace
