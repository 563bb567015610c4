/*
 * Runs the root drill: a page of roots is painted, the learner types the key of the marked cell,
 * and the cell is repainted as right or wrong before the mark moves on. TabSheet2Show opens the
 * page, sets up drill_ with the font file and calls BitBtn15Click for the first page; answering
 * the last cell calls it again for the next. The key handler, the hint and the painting share
 * drill_, page_ and position_. A null drill_.font means no drill is ready, and those handlers then
 * leave the page alone.
 */
#include "wubi/forms/RootDrillPage.h"

#include "admin/core/SysSetting.h"
#include "practice/core/PracticeSession.h"
#include "progress/forms/PracticeRecording.h"
#include "wubi/forms/DrillHost.h"
#include "media/forms/SoundControls.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ShadowLabel.h"
#include "practice/core/MarkLine.h"
#include "practice/core/Random.h"
#include "progress/core/PageFigures.h"
#include "progress/core/WeakRoots.h"
#include "progress/forms/PracticeRecording.h"
#include "wubi/core/MnemonicLines.h"
#include "wubi/forms/DrillEdit.h"
#include "platform/forms/DevicePicture.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace zobu {
namespace {

const DrillFrameNames kNames = {
    "Image4", {"Label5", "Label26"}, {"Label6", "Label666"}, {"Label53", "Label54"}, "综合字根练习",
    {"ZgLxZTimerLabel1", "ZgLxZTimerLabel2"}, "ZgEdit", {"Edit10", "Edit11"}, "Panel2", "Image5", "ZgKeyImage1",
    "BitBtn15", "BitBtn16",
};

} // namespace

RootDrillPage::RootDrillPage(QWidget* sheet, PracticeSession& session, DrillHost& host)
    : RootDrillFrame(host, session, sheet, kNames), rootKeyboard_(host.Install())
{
    Panel3 = new QFrame(sheet);
    Panel3->setObjectName("Panel3");
    Panel3->setGeometry(34, 6, 504, 187);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The picture fills the panel up to a border of two pixels: 2 + 500 + 2 = 504 across and 2 +
    // 183 + 2 = 187 down.
    ZgImage = new DevicePicture(Panel3, "ZgImage", QRect(2, 2, 500, 183), ButtonFaceColour());
    ZgMessageLabel = new ShadowLabel(Panel3, "ZgMessageLabel", "ZgMessageLabel2", QString(), SongFont(14),
                                     QColor(128, 128, 0), Qt::white, QPoint(40, 154));

    Input->OnKeyPress = [this](QChar key) {
        ZgEditKeyPress(key);
        return true;
    };
    Input->OnKeyUp = [this] { ShowRootHint(); };
    // ZgEditChange: the edit stays empty whatever reaches it.
    connect(Input, &QLineEdit::textChanged, Input, [this] {
        // clear() emits textChanged again, and the test for empty text ends that second call.
        if (!Input->text().isEmpty())
            Input->clear();
    });
    connect(NextButton, &QPushButton::clicked, this, &RootDrillPage::BitBtn15Click);
    connect(EndButton, &QPushButton::clicked, this, [this] { host_.EndPractice(EndTag()); });
    PassKeysToInput(NextButton);
    PassKeysToInput(EndButton);
}

void RootDrillPage::ReleaseFiles()
{
    RootDrillFrame::ReleaseFiles();
    // The pointer goes before the file it was set up with, so a key or hint that arrives later
    // stops at its null test.
    drill_.font = nullptr;
    font_.reset();
}

void RootDrillPage::TabSheet2Show()
{
    if (!OpenPage(rootKeyboard_.Get()))
        return;
    // Showing the page again replaces the file held from before, and drill_ is then set up anew
    // with the new one.
    font_.emplace(host_.Install() / "ZOBU.ZGF");
    if (!SetUpRootDrill(drill_, *font_, ZgImage->Image())) {
        // Checked when the lesson button was pressed; the file changed since.
        host_.AbandonLesson();
        ShowMessage(host_.MessageParent(), MsgKind::Error, QString::fromUtf8(kDamagedRootFont));
        return;
    }
    Title->setText(QString::fromUtf8(weakRoots_ ? "薄弱字根练习" : kNames.titleText));
    if (weakRoots_)
        host_.Recorder().RecordAs(kWeakRootsKind);
    BitBtn15Click();
    StartTimes();
}

void RootDrillPage::BitBtn15Click()
{
    if (!drill_.font)
        return;
    // This comes before the weak-root draw, which reads the record and has to find the finished
    // page in it.
    host_.Recorder().RootPageEnded();
    if (weakRoots_)
        DrawWeakRootPage();
    ZgImage->Image().fill(ButtonFaceColour());
    position_ = 0;
    // The weak-root page must be in drill_ by now, since page_ is filled from there and the
    // painting and key checks below rely on page_.
    LoadRootPage(drill_, page_);
    PaintRootCells(drill_, page_, CellMode::AllRoots, 0);
    PaintRootCells(drill_, page_, CellMode::PositionMark, 0);
    ZgImage->update();
    ShowRootHint();
    Input->clear();
    Input->setFocus();
}

void RootDrillPage::ZgEditKeyPress(QChar key)
{
    if (!drill_.font)
        return;
    const char16_t k = key.unicode();
    // Backspace steps back one cell. From position 3, cells 3 and 2 are erased and the mark goes
    // on 2; at position 0 the max holds it there. Nothing in this branch calls CountAnswer or the
    // recorder.
    if (k == u'\b') {
        host_.DrillKeySound();
        EraseRootCell(drill_, page_, position_);
        position_ = std::max(position_ - 1, 0);
        EraseRootCell(drill_, page_, position_);
        PaintRootCells(drill_, page_, CellMode::PositionMark, position_);
        ZgImage->update();
        return;
    }
    // isLetter also accepts letters outside ASCII; the limit of 127 keeps them out, so the cast to
    // char below loses nothing.
    if (k > 127 || !key.isLetter())
        return;
    const char letter = static_cast<char>(key.toUpper().unicode());
    // Wubi has no roots on Z, so the key is ignored and not counted as a mistake.
    if (letter == 'Z')
        return;
    // The position is a valid cell here, because passing the last one starts a new page at 0
    // before this handler returns.
    const auto cell = static_cast<std::size_t>(position_);
    CountAnswer(letter == page_.keyLetter[cell]);
    host_.Recorder().RootAnswer(page_.code[cell], letter == page_.keyLetter[cell]);
    if (letter == page_.keyLetter[cell]) {
        host_.DrillKeySound();
        PaintRootCells(drill_, page_, CellMode::RightAnswer, position_);
    } else {
        host_.DrillErrorSound();
        PaintRootCells(drill_, page_, CellMode::WrongMark, position_);
    }
    ++position_;
    // After the last cell there is no next one to mark; position_ then equals kRootPageCells and
    // the new page is loaded below.
    if (position_ < kRootPageCells)
        PaintRootCells(drill_, page_, CellMode::PositionMark, position_);
    ZgImage->update();
    if (position_ >= kRootPageCells)
        BitBtn15Click();
}

void RootDrillPage::ShowRootHint()
{
    // The frame is taken away before the AutoHelp test, so switching help off leaves no old frame
    // on the keyboard.
    HideKeyFrame();
    if (!host_.Settings().AutoHelp) {
        ZgMessageLabel->setText(QString());
        return;
    }
    if (!drill_.font)
        return;
    // The clamp keeps the index on the page if the hint is asked for once the last cell is passed:
    // with 20 cells, 20 becomes 19.
    const auto i = static_cast<std::size_t>(std::min(position_, kRootPageCells - 1));
    const std::string_view line = MnemonicLines[static_cast<std::size_t>(page_.keyIndex[i])];
    ZgMessageLabel->setText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    ZgMessageLabel->raise();
    session_.HintChar = page_.keyLetter[i];
    FrameHintKey(session_.HintChar);
    // Lets the hint be painted at once. Other waiting events are handled here as well, so handlers
    // of this page may run before the call returns.
    QApplication::processEvents();
}

// The next page holds twenty roots drawn by their error rates in the record, the page
// just ended included; with nothing recorded yet the drill's own shuffled page stays.
void RootDrillPage::DrawWeakRootPage()
{
    ProgressRecord* record = host_.Recorder().Record();
    if (!record)
        return;
    try {
        const std::vector<RootFigure> roots = record->Roots();
        // Replaces the page at pageCounter, which must be a valid index. BitBtn15Click loads the
        // page right after this.
        if (!roots.empty())
            drill_.pages[static_cast<std::size_t>(drill_.pageCounter)] =
                WeakRootPage(RootPool(drill_.rootCounts), roots, RandomGenerator());
    } catch (const std::exception&) {
        // A record that cannot be read leaves the shuffled page.
    }
}

} // namespace zobu
