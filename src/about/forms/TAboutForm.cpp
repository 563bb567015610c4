/*
 * Builds the About dialog in code and runs its tune for as long as it is shown. The constructor
 * reads the contact data, lays out the widgets and wires clicks and hovers to the handler methods.
 * Showing the window starts the music through FormShow, and closing it passes through done, which
 * stops it. MusicOn holds the state of the toggle, while the player's own mode decides whether
 * there is anything to pause or restart. The links take their targets from the contact data read
 * at construction.
 */
#include "about/forms/TAboutForm.h"

#include "about/core/MakerContact.h"
#include "about/forms/MailToMaker.h"
#include "platform/core/Cp936.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/InstallPictures.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/OpenLink.h"
#include "platform/forms/ShadowLabel.h"
#include "platform/forms/TogglePicture.h"
#include "platform/forms/WidgetEvents.h"
#include "platform/forms/ZobuApplication.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QUrl>

namespace zobu {
namespace {

const char* const kPictureHint = "欢迎使用   云梯录入教程（ZOBU2005）     ！点击此画面可关闭窗口......";
const char* const kVersionHint = "欢迎使用   云梯录入教程  ZOBU 2000     ！点击此画面可关闭窗口......";
const char* const kVersion = "Ver：1.517";
const char* const kNotesCaption = "作者的话";
const char* const kNotes =
    "感谢你使用云梯录入教程（ZOBU2005）！\n\n"
    "这套教程从英文指法起步，经过五笔字型的键位、字根和编码规则，\n"
    "一直带你练到汉字、词组和整篇文章的录入。每天练习二十分钟，\n"
    "坚持一个月，你就能熟练地用五笔打字。\n\n"
    "使用中有任何意见或建议，欢迎点击下方的 Email 链接写信给我。";
const char* const kCredit = "云梯软件工作室  林远舟  2005年6月";
const char* const kMusicOnText = "音乐开";
const char* const kMusicOffText = "音乐关";

// Colours of a link pair: the front label and its shadow, at rest and under the mouse.
void ShowLinkLook(ShadowLabel* link, bool hover)
{
    // Each label's own palette and font are copied, changed and set back, so that its other
    // attributes stay as they were.
    const auto paint = [hover](QLabel* label, QColor colour) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
        QFont f = label->font();
        f.setBold(hover);
        f.setUnderline(hover);
        label->setFont(f);
    };
    paint(link->front(), hover ? Qt::blue : Qt::black);
    paint(link->shadow(), hover ? Qt::gray : Qt::white);
    link->setText(link->text()); // fits both labels to the new font
}

} // namespace

TAboutForm::TAboutForm(QWidget* owner, const std::filesystem::path& installDir) : QDialog(owner), InstallDir(installDir)
{
    // This comes first because it may throw: the caller then gets the FileError before any child
    // widget exists.
    const MakerContact contact = ReadMakerContact(installDir);
    email_ = contact.Email;
    setObjectName("AboutForm");
    setWindowTitle(QString::fromUtf8(kAboutCaption));
    // CustomizeWindowHint switches off the default title bar hints, so only the title and the
    // close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    setFixedSize(500, 331);
    setFont(SongFont(12));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(1, 1, 497, 246);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 497, 246);
    Image1->setPixmap(InstallPicture(installDir, "About.bmp"));
    Image1->setToolTip(QString::fromUtf8(kPictureHint));
    OnClick(Image1, [this] { Image1Click(); });

    VersionLabel = new ShadowLabel(Panel1, "Label8", "Label7", QString::fromUtf8(kVersion), SongFont(21, true),
        Qt::white, Qt::black, QPoint(370, 206));
    VersionLabel->front()->setToolTip(QString::fromUtf8(kVersionHint));
    // The version label lies over the picture as its sibling, not its child, so it needs its own
    // handler for a click on it to close the window too.
    OnClick(VersionLabel, [this] { Image1Click(); });

    NotesLabel = new ShadowLabel(Panel1, "Label10", "Label9", QString::fromUtf8(kNotesCaption), SongFont(12, true),
        QColor(0, 160, 0), Qt::black, QPoint(14, 214));
    NotesLabel->setCursor(Qt::PointingHandCursor);
    OnClick(NotesLabel, [this] { Label10Click(); });

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    // The box starts at 240 while the panel reaches down to 247, so the two overlap by 7 pixels.
    // Being created later, the box is stacked on top; it ends at 240 + 91 = 331, the height of the
    // form.
    GroupBox1->setGeometry(0, 240, 500, 91);
    // Label4Click recovers the address from this caption by cutting off a fixed number of bytes,
    // so a change of kHomePrefix must be matched there.
    HomeLabel = new ShadowLabel(GroupBox1, "Label4", "Label1",
        QString::fromUtf8(kHomePrefix) + QString::fromStdString(contact.HomePage), SongFont(12), Qt::black, Qt::white,
        QPoint(16, 12));
    MailLabel = new ShadowLabel(GroupBox1, "Label5", "Label2",
        QString::fromUtf8(kMailPrefix) + QString::fromStdString(contact.Email), SongFont(12), Qt::black, Qt::white,
        QPoint(16, 36));
    for (ShadowLabel* link : {HomeLabel, MailLabel})
        link->setCursor(Qt::PointingHandCursor);
    OnClick(HomeLabel, [this] { Label4Click(); });
    OnClick(MailLabel, [this] { Label5Click(); });
    OnHover(HomeLabel, [this] { Label4MouseEnter(); }, [this] { Label4MouseLeave(); });
    OnHover(MailLabel, [this] { Label5MouseEnter(); }, [this] { Label5MouseLeave(); });

    CreditLabel = new ShadowLabel(GroupBox1, "Label6", "Label3", QString::fromUtf8(kCredit), SongFont(12), Qt::black,
        Qt::white, QPoint(0, 64));
    // The width is known only once the label has been made with its text and font, so it is
    // created at x = 0 and then centred.
    CreditLabel->move((GroupBox1->width() - CreditLabel->width()) / 2, CreditLabel->y());

    MusicBtn = new QToolButton(GroupBox1);
    MusicBtn->setObjectName("MusicBtn");
    MusicBtn->setGeometry(440, 14, 41, 35);
    MusicBtn->setAutoRaise(true);
    MusicBtn->setIconSize(QSize(32, 32));
    MusicBtn->setCursor(Qt::PointingHandCursor);
    connect(MusicBtn, &QToolButton::clicked, this, &TAboutForm::MusicBtnClick);

    MusicMediaPlayer = new MediaPlayer(this);
    MusicMediaPlayer->setObjectName("MusicMediaPlayer");
    connect(MusicMediaPlayer, &MediaPlayer::Completed, this, &TAboutForm::MusicMediaPlayerNotify);
}

std::filesystem::path TAboutForm::AboutTune() const { return InstallDir / "About.mid"; }

void TAboutForm::showEvent(QShowEvent* event)
{
    // This runs at each show event, so a dialog that is shown again starts over with the music on.
    QDialog::showEvent(event);
    FormShow();
}

void TAboutForm::FormShow()
{
    // The toggle is set before the tune is opened; if opening fails, the button still has its
    // picture and the window stays usable.
    MusicOn = true;
    ShowTogglePicture(MusicBtn, InstallDir, "yyy.bmp", QString::fromUtf8(kMusicOnText));
    try {
        MusicMediaPlayer->Open(AboutTune());
        // Queued events, such as the window's first painting, are handled before the music starts.
        QApplication::processEvents();
        MusicMediaPlayer->Play();
    } catch (const std::exception&) {
        // The exception ends here in a message box, since Qt does not support exceptions thrown
        // out of an event handler.
        ShowExceptionBox(std::current_exception());
    }
}

void TAboutForm::done(int result)
{
    // The title bar button, Esc and close() all reach done through QDialog's reject, so stopping
    // the tune here covers each of these ways out.
    FormClose();
    QDialog::done(result);
}

void TAboutForm::FormClose() { MusicMediaPlayer->Stop(); }

void TAboutForm::MusicBtnClick()
{
    // The state flips first and the branches then act on the new value: a click while the music is
    // on makes MusicOn false and takes the pausing branch.
    MusicOn = !MusicOn;
    if (MusicOn) {
        ShowTogglePicture(MusicBtn, InstallDir, "yyy.bmp", QString::fromUtf8(kMusicOnText));
        // No Open here, unlike in FormShow: the player goes on with the tune it already has.
        MusicMediaPlayer->Play();
    } else {
        ShowTogglePicture(MusicBtn, InstallDir, "yyn.bmp", QString::fromUtf8(kMusicOffText));
        // A player that is not playing, for instance because the tune could not be opened, is left
        // alone.
        if (MusicMediaPlayer->Mode() == PlayerMode::Playing)
            MusicMediaPlayer->Pause();
    }
}

// The tune has ended: it starts again. A paused tune is not stopped, so it stays paused.
void TAboutForm::MusicMediaPlayerNotify()
{
    if (MusicMediaPlayer->Mode() != PlayerMode::Stopped)
        return;
    MusicMediaPlayer->Open(AboutTune());
    MusicMediaPlayer->Stop();
    MusicMediaPlayer->Play();
}

void TAboutForm::Image1Click() { close(); }

// The caption from its seventh byte on: what follows the prefix "主页：".
void TAboutForm::Label4Click()
{
    const std::string caption = ToCp936(HomeLabel->text());
    if (caption.size() > 6) {
        const QString address = FromCp936(std::string_view(caption).substr(6));
        OpenLink(this, QUrl(address, QUrl::StrictMode), QString::fromUtf8("浏览器"), address);
    }
}

// Uses the address kept by the constructor, so the contact file is not read again and this click
// cannot fail on it.
void TAboutForm::Label5Click() { OpenMailToMaker(this, email_); }

// Entering and leaving are exact opposites: every attribute set for hovering has its resting value
// in ShowLinkLook.
void TAboutForm::Label4MouseEnter() { ShowLinkLook(HomeLabel, true); }
void TAboutForm::Label4MouseLeave() { ShowLinkLook(HomeLabel, false); }
void TAboutForm::Label5MouseEnter() { ShowLinkLook(MailLabel, true); }
void TAboutForm::Label5MouseLeave() { ShowLinkLook(MailLabel, false); }

void TAboutForm::Label10Click() { ShowMessage(this, MsgKind::Information, QString::fromUtf8(kNotes), QString::fromUtf8(kNotesCaption)); }

} // namespace zobu
