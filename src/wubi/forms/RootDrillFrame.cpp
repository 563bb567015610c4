/*
 * Builds the controls common to the root drills and runs what they share: the answer count, the
 * clock, the key frame and the passing on of keys typed on buttons. A page calls OpenPage first,
 * which resets the counts and opens the key positions, and then StartTimes, which starts the
 * countdown and the clock together. FrameHintKey works only between OpenPage and ReleaseFiles,
 * while kpf_ is open. The constructor only creates the controls; pictures and glyphs arrive with
 * OpenPage.
 */
#include "wubi/forms/RootDrillFrame.h"

#include "practice/core/PracticeSession.h"
#include "progress/forms/PracticeRecording.h"
#include "wubi/forms/DrillHost.h"
#include "media/forms/SoundControls.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ShadowLabel.h"
#include "practice/forms/PageSupport.h"
#include "practice/forms/ShowTimeText.h"
#include "wubi/forms/DrillEdit.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zobu {
namespace {

constexpr int kColumnLeft = 546;
constexpr QRect kKeyPanel{32, 195, 608, 201};

ShadowLabel* Caption(QWidget* parent, const char* const names[2], const char* text, QPoint at, QColor front,
                     QColor shadow)
{
    return new ShadowLabel(parent, names[0], names[1], QString::fromUtf8(text), SongFont(14), front, shadow, at);
}

// The picture with its background colour shown transparent.
QPixmap WithoutBackground(const QImage& picture)
{
    // The copy needs an alpha channel to hold transparent pixels. Only exact matches of the
    // background colour are cleared; the OR makes the comparison ignore the alpha.
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if ((line[x] | 0xFF000000u) == kRootKeyboardBackground)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(shown);
}

} // namespace

RootDrillFrame::RootDrillFrame(DrillHost& host, PracticeSession& session, QWidget* page, const DrillFrameNames& n)
    : QObject(page), host_(host), session_(session)
{
    Strip = new QLabel(page);
    Strip->setObjectName(n.strip);
    Strip->setGeometry(0, 0, 30, 400);
    Strip->setScaledContents(true);

    Title = Caption(page, n.title, n.titleText, QPoint(kColumnLeft, 8), QColor(0, 0, 128), Qt::white);
    TimeCaption = Caption(page, n.timeCaption, "剩余练习时间", QPoint(kColumnLeft, 32), Qt::white, Qt::black);
    RemainTime = Caption(page, n.remainTime, "", QPoint(kColumnLeft + 8, 52), Qt::black, Qt::white);
    TotalTime = Caption(page, n.totalTime, "", QPoint(kColumnLeft + 8, 72), QColor(0, 0, 128), Qt::white);
    TotalTime->setToolTip(QString::fromUtf8("练习时间"));

    Input = new DrillEdit(page, n.edit, QRect(kColumnLeft + 2, 100, 82, 23));
    DecoyAbove = MakeDecoyEdit(page, n.decoys[0], QRect(kColumnLeft + 2, 95, 82, 4), Input);
    DecoyBelow = MakeDecoyEdit(page, n.decoys[1], QRect(kColumnLeft + 2, 124, 82, 4), Input);
    // Tab from the edit lands on the decoy below and Shift+Tab on the one above. Both hand the
    // focus straight back, so tabbing does not leave the edit.
    QWidget::setTabOrder(DecoyAbove, Input);
    QWidget::setTabOrder(Input, DecoyBelow);

    NextButton = MakePageButton(page, n.next, "下一页", QRect(kColumnLeft, 132, 88, 28), QIcon());
    EndButton = MakePageButton(page, n.end, "结束练习", QRect(kColumnLeft, 164, 88, 28), QIcon());
    // Called from a constructor, EndTag() resolves to this class's version and gives 0, even if a
    // derived page overrides it.
    EndButton->setProperty("Tag", EndTag());

    KeyPanel = new QFrame(page);
    KeyPanel->setObjectName(n.keyPanel);
    KeyPanel->setGeometry(kKeyPanel);
    KeyPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Keyboard = new QLabel(KeyPanel);
    Keyboard->setObjectName(n.keyboard);
    Keyboard->setGeometry(QRect(QPoint(kPictureInset, kPictureInset), kRootKeyboardSize));
    Keyboard->setScaledContents(true);
    KeyFrame = new QLabel(KeyPanel);
    KeyFrame->setObjectName(n.overlay);
    KeyFrame->hide();
}

QImage RootDrillFrame::LoadRootKeyboard(const std::filesystem::path& installDir)
{
    return LoadInstallPicture(installDir, "RootKeyboard.bmp", kRootKeyboardSize, 0);
}

const QImage& RootKeyboardPicture::Get() const
{
    // A null image counts as not loaded, so a load that gave none is tried again on the next call.
    if (image_.isNull())
        image_ = RootDrillFrame::LoadRootKeyboard(installDir_);
    return image_;
}

void RootDrillFrame::ReleaseFiles()
{
    // From here on FrameHintKey does nothing until OpenPage opens the file again.
    kpf_.reset();
}

QString RootDrillFrame::LessonCaption() const
{
    return Title->text();
}

std::optional<DrillAnswers> RootDrillFrame::Answers() const
{
    // Whole seconds, rounded down: 61900 ms gives 61. Before StartTimes the clock is invalid and
    // the time is 0.
    const auto seconds = clock_.isValid() ? static_cast<std::uint32_t>(clock_.elapsed() / 1000) : 0u;
    return DrillAnswers{answers_, seconds};
}

// Keeps typed equal to right + wrong; apart from the reset in OpenPage, answers_ changes only
// here.
void RootDrillFrame::CountAnswer(bool right)
{
    ++answers_.typed;
    ++(right ? answers_.right : answers_.wrong);
}

bool RootDrillFrame::OpenPage(const QImage& keyboard)
{
    host_.LockLessonColumn();
    // Reset before events are pumped, so that Answers() called meanwhile does not report the
    // previous practice.
    answers_ = {};
    clock_.invalidate();
    NextButton->setIcon(NextPageGlyph());
    EndButton->setIcon(EndPracticeGlyph());
    Strip->setPixmap(PageStrip(kPageStripSize));
    // The opaque copy stays in keyboard_ for FrameKey to work from; the label gets the transparent
    // one.
    keyboard_ = keyboard.convertToFormat(QImage::Format_RGB32);
    Keyboard->setPixmap(WithoutBackground(keyboard_));
    // Events run here may end the practice. Leaving now means that no file is opened and no sound
    // started for it.
    if (!host_.PumpEvents())
        return false;

    kpf_.emplace(host_.Install() / "ZOBU.KPF");
    host_.StartDrillSounds();
    HideKeyFrame();
    return true;
}

void RootDrillFrame::StartTimes()
{
    if (!session_.On())
        return;
    host_.StartCountdown(RemainTime);
    // Started with the countdown, so the time spent loading the page is not counted as practice
    // time.
    clock_.start();
    ShowTimeText(session_.Total(), TotalTime);
    Input->setFocus();
}

void RootDrillFrame::HideKeyFrame()
{
    // The flag is cleared along with the label, so that frame_ and what the screen shows agree.
    frame_.visible = false;
    KeyFrame->hide();
}

void RootDrillFrame::FrameHintKey(char letter)
{
    if (!kpf_)
        return;
    const auto onFailure = [this](std::string_view message) {
        // The length is passed because a string_view need not end in a zero.
        ShowMessage(host_.MessageParent(), MsgKind::Error, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    };
    // The last argument lets FrameKey run pending events, so other handlers may run before it
    // returns.
    FrameKey(*kpf_, keyboard_, frame_, std::string(1, letter), onFailure, [] { QApplication::processEvents(); });
    KeyFrame->setGeometry(frame_.geometry);
    KeyFrame->setPixmap(QPixmap::fromImage(frame_.image));
    KeyFrame->setVisible(frame_.visible);
    // The overlay and the keyboard are siblings in KeyPanel, so the frame must be raised to lie on
    // top.
    KeyFrame->raise();
}

void RootDrillFrame::PassKeysToInput(QPushButton* button)
{
    // A mouse click then leaves the focus in the edit. The button can still get it by Tab, and for
    // that case the filter passes keys on.
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(this);
}

bool RootDrillFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter stays with the button. Space has a character and goes to the edit, so it does not
    // press the button.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return QObject::eventFilter(watched, event);
    const QChar typed = key->key() == Qt::Key_Backspace ? QLatin1Char('\b')
                        : key->text().isEmpty()         ? QChar()
                                                        : key->text().front();
    // Keys without a character, such as the arrows, keep their usual effect on the button.
    if (typed.isNull())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        if (Input->OnKeyUp && !key->isAutoRepeat())
            Input->OnKeyUp();
        return true;
    }
    // With the focus moved first, the keys that follow reach the edit directly. TypeKey then
    // offers this one to OnKeyPress before inserting it.
    Input->setFocus();
    Input->TypeKey(typed);
    return true;
}

} // namespace zobu
