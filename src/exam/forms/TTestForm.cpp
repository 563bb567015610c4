/*
 * Runs one timed typing test in a window that refuses to close until its session has ended. The
 * constructor builds the controls, SetUp then supplies the text, time and sounds, and the first
 * show starts the clock and lays out six lines. From there the edits report to the LineFlow, which
 * calls back when it wants a new page. The session is shared by the timers, the page turns and the
 * closing rule, and whoever ends it first decides the outcome: later calls find it off and do
 * nothing.
 */
#include "exam/forms/TTestForm.h"

#include "platform/core/Gradient.h"
#include "media/forms/PracticeSounds.h"
#include "media/forms/SoundToggles.h"
#include "platform/core/Errors.h"
#include "platform/core/ScreenClass.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/ImeHold.h"
#include "platform/forms/KeyboardGrab.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/ShadowLabel.h"
#include "exam/core/TestRules.h"
#include "practice/forms/Edit1KeyDown.h"
#include "practice/forms/LineFlow.h"
#include "practice/forms/KeyCounting.h"
#include "practice/forms/LinePicture.h"
#include "practice/forms/PageFigures.h"
#include "progress/forms/LiveFiguresLabel.h"
#include "practice/forms/PageSupport.h"
#include "practice/forms/PracticeEdit.h"
#include "practice/forms/ShowTimeText.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <limits>

namespace zobu {
namespace {

constexpr std::size_t kLineBytes = 60;
// Tags 4 to 9 number the six edits; EditOfTag subtracts 4 to get the array index, so the first tag
// and that offset must change together.
constexpr int kFirstTag = 4;
constexpr int kLastTag = 9;
// The six edits stand 43 pixels apart.
constexpr int kEditTops[6] = {99, 142, 185, 228, 271, 314};
constexpr QSize kPageSize{640, 400};
constexpr int kTitleHeight = 80;
constexpr int kCreditGap = 70;

const char* const kTitle = "中文录入测试  [随机]";
const char* const kCredit = "云梯录入教程（ZOBU2005）  林远舟  制作";
const char* const kEmptyLine = "测试文本读不出可用的文字，测试提前结束。";

// A caption with its white copy one pixel right and down under it.
ShadowLabel* Caption(QWidget* parent, const char* front, const char* shadow, const char* text, QPoint at,
                     const QFont& font = SongFont(14), QColor colour = Qt::black)
{
    return new ShadowLabel(parent, front, shadow, QString::fromUtf8(text), font, colour, Qt::white, at);
}

QFont TitleFont()
{
    QFont f = SongFont(32, true);
    f.setFamily(QStringLiteral("隶书"));
    return f;
}

// Keeps a caption centred on a width.
void CentreOn(ShadowLabel* label, int width, int top)
{
    // A label wider than the given width starts left of the edge: 600 in 500 gives x = -50. The
    // label's width is read at the time of the call, so centring must be repeated when it changes.
    label->move((width - label->width()) / 2, top);
}

} // namespace

TTestForm::TTestForm(QWidget* parent) : QDialog(parent)
{
    session_.Begin(SessionCounts::Characters);
    // Until SetUp brings the real time, the countdown holds the 60-second fallback.
    session_.StartCountdown(TestSeconds(0));
    setObjectName("TestForm");
    setWindowTitle(QString::fromUtf8("测试窗口"));
    // Borderless and on top: the title bar offers no close button.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFont(SongFont(13));

    Image1111 = new QLabel(this);
    Image1111->setObjectName("Image1111");
    Image1111->setScaledContents(true);
    // A QLabel has no clicked signal, so eventFilter picks the mouse presses out of the
    // background's events.
    Image1111->installEventFilter(this);
    Label1 = Caption(this, "Label1", "Label4", kTitle, QPoint(0, 0), TitleFont(), QColor(255, 255, 0));
    Label1->setFixedHeight(kTitleHeight);
    Label2 = Caption(this, "Label2", "Label3", kCredit, QPoint(0, 0), SongFont(14), QColor(255, 255, 255));
    Label2->shadow()->setPalette(QPalette(Qt::black));

    TestPageControl1 = new PageControl(this);
    TestPageControl1->setObjectName("TestPageControl1");
    TestPageControl1->resize(kPageSize);
    TabSheet1 = TestPageControl1->addPage("TabSheet1");
    TabSheet1->setProperty("caption", QString::fromUtf8("汉字录入练习"));
    TabSheet1->setAutoFillBackground(true);
    TestPageControl1->setActivePage(TabSheet1);
    QWidget* page = TabSheet1;

    Image7 = new QLabel(page);
    Image7->setObjectName("Image7");
    Image7->setGeometry(0, 0, 40, kPageSize.height());
    Image7->setScaledContents(true);
    TestLabel7 = Caption(page, "TestLabel7", "TestLabel25", "剩余测试时间：", QPoint(64, 14));
    TestLabel8 = Caption(page, "TestLabel8", "TestLabel82", "", QPoint(160, 14), SongFont(14), QColor(128, 0, 0));
    testChLabel = Caption(page, "testChLabel", "testChLabel2", "随机测试", QPoint(64, 39), SongFont(14),
                          QColor(0, 0, 128));
    TestCLabel = Caption(page, "TestCLabel", "TestCLabel2", "", QPoint(160, 39));
    Caption(page, "Label10", "TestLabel20", "标点符号全角/半角转换用", QPoint(64, 352));
    Caption(page, "TestLabel4", "TestLabel22", "Ctrl  + .", QPoint(240, 352), SongFont(14), QColor(128, 0, 0));
    Caption(page, "Label11", "TestLabel21", "数字字母全角/半角转换用 ", QPoint(64, 372));
    Caption(page, "TestLabel9", "TestLabel23", "Shift + 空格", QPoint(240, 372), SongFont(14), QColor(128, 0, 0));

    TestPopupMenu1 = new QMenu(this);
    TestPopupMenu1->setObjectName("TestPopupMenu1");
    for (int i = 0; i < 6; ++i) {
        const int tag = kFirstTag + i;
        TestChinaImages[i] = new LinePicture(page, ("TestChinaImage" + std::to_string(i + 1)).c_str());
        auto* edit = new PracticeEdit(page, ("TestEdit" + std::to_string(tag)).c_str(), tag,
                                      QRect(90, kEditTops[i], 486, 18), true);
        TestEdits[i] = edit;
        // The edit is captured by value as a pointer, so one handler serves all six lines and
        // knows which of them changed.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { TestEdit4Change(edit); });
        edit->OnEnter = [this, edit] { TestEdit4Enter(edit); };
        edit->OnKeyDown = [this, edit](QKeyEvent* e) { return TestEdit4KeyDown(edit, e); };
        edit->OnImeKey = [this] { PlayKeySound(); };
        CountKeysOf(edit, session_);
    }
    // The LineFlow works on the session, edits and pictures built above, so it is created after
    // the loop has filled both arrays.
    flow_ = std::make_unique<LineFlow>(session_, TestEdits, TestChinaImages, 10);
    flow_->WipeWithBlankLine = true;
    // The page turn uses the same handler as the hidden next-page button, so both paths mark and
    // count the old page alike.
    flow_->TurnPage = [this] { TestBitBtn17Click(); };

    TestBitBtn17 = MakePageButton(page, "TestBitBtn17", "下一页", QRect(440, 350, 90, 30), NextPageGlyph());
    new LiveFiguresLabel(page, "TestFigures", QRect(342, 340, 96, 58), [this] { return PageFigures(session_, true); });
    TestBitBtn18 = MakePageButton(page, "TestBitBtn18", "结束练习", QRect(540, 350, 90, 30), EndPracticeGlyph());
    TestBitBtn18->setProperty("Tag", 8888);
    // Both buttons stay hidden in this window, yet their handlers are in use: the LineFlow calls
    // the one, the two timers call the other.
    TestBitBtn17->hide();
    TestBitBtn18->hide();
    connect(TestBitBtn17, &QPushButton::clicked, this, &TTestForm::TestBitBtn17Click);
    connect(TestBitBtn18, &QPushButton::clicked, this, &TTestForm::TestBitBtn18Click);

    TestKPanel = new QFrame(page);
    TestKPanel->setObjectName("TestKPanel");
    TestKPanel->setGeometry(540, 10, 89, 39);
    TestKPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    TestMusicBtn = MakeSoundToggle(TestKPanel, "TestMusicBtn", QRect(3, 2, 41, 35));
    TestKeyMBtn = MakeSoundToggle(TestKPanel, "TestKeyMBtn", QRect(45, 2, 41, 35));
    connect(TestMusicBtn, &QToolButton::clicked, this, &TTestForm::TestMusicBtnClick);
    connect(TestKeyMBtn, &QToolButton::clicked, this, &TTestForm::TestKeyMBtnClick);
    TestKeyMediaPlayer = new MediaPlayer(this);
    TestKeyMediaPlayer->setObjectName("TestKeyMediaPlayer");
    TestMusicMediaPlayer = new MediaPlayer(this);
    TestMusicMediaPlayer->setObjectName("TestMusicMediaPlayer");
    connect(TestMusicMediaPlayer, &MediaPlayer::Completed, this, &TTestForm::TestMusicMediaPlayerNotify);

    TestTimer = new QTimer(this);
    TestTimer->setObjectName("TestTimer");
    TestTimer->setInterval(1000);
    connect(TestTimer, &QTimer::timeout, this, &TTestForm::TestTimerTimer);
    // Second clock beside TestTimer. QTimer merges timeouts missed while the event loop is
    // blocked, so a block of three seconds can cost the countdown two ticks; this single shot
    // still ends the test at the set time. It zeroes the clock and the display first, then ends
    // the session in the same way as the last tick.
    endTimer_ = new QTimer(this);
    endTimer_->setSingleShot(true);
    endTimer_->setTimerType(Qt::PreciseTimer);
    connect(endTimer_, &QTimer::timeout, this, [this] {
        session_.RunOut();
        TestTimer->stop();
        ShowTimeText(0, TestLabel8);
        TestBitBtn18Click();
    });
    grab_ = new KeyboardGrab(this);
}

TTestForm::~TTestForm()
{
    // Covers a window destroyed without having been closed; after a normal close this repeats what
    // FormClose already did.
    GiveBack();
}

void TTestForm::SetUp(const TestSettings& settings)
{
    // The folder is stored first because the key file, the default text and the sounds below are
    // found through it.
    installDir_ = settings.InstallDir;
    TestKPanel->setVisible(settings.TestMusicKey);
    // One setting raises all four flags here; StartSounds at the end lowers those whose sound did
    // not start.
    KeySoundEnabled = MusicEnabled = KeySoundOn = MusicOn = settings.TestMusicKey;
    ImeName = settings.ImeName;
    ime_ = std::make_unique<ImeHold>(ImeName);
    session_.Begin(SessionCounts::Characters);
    // Begin precedes the countdown here as in the constructor. A stored 600 gives ten minutes, a
    // stored 0 gives one.
    session_.StartCountdown(TestSeconds(settings.TestTime));
    session_.Keys().Begin(installDir_ / "ZOBU.FSW");
    // Opening the text can throw. It comes before full screen and the sounds, so a failure leaves
    // no music playing behind it.
    SeekPieceStart(session_.OpenText(settings.TestText.empty() ? installDir_ / "Test.Dat" : settings.TestText, true));
    cfg_ = settings.CfgData;
    Image7->setPixmap(settings.Strip);
    setWindowState(windowState() | Qt::WindowFullScreen);
    StartSounds();
}

void TTestForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, for instance after being hidden. The exchange lets
    // just the first show through, so a later one neither restarts the clock nor replaces the
    // page.
    if (!std::exchange(shown_, true))
        TabSheet1Show();
}

void TTestForm::TabSheet1Show()
{
    // The time-out comes whatever happens below.
    constexpr std::uint64_t kLongestMs = std::numeric_limits<int>::max();
    // QTimer takes an int of milliseconds. The product is formed in 64 bits and then capped at
    // 2,147,483,647 ms, about 24.8 days: 600 seconds give 600,000 ms, while 3,000,000 seconds
    // would give 3,000,000,000 and are cut to the cap. In 32 bits the largest stored times would
    // wrap round to a short test.
    endTimer_->start(static_cast<int>(std::min<std::uint64_t>(std::uint64_t{session_.Total()} * 1000, kLongestMs)));
    // The native window exists once the widget is being shown; before that windowHandle() may be
    // null and there is nothing to grab for.
    if (windowHandle())
        grab_->Grab(windowHandle());
    PlaceControls();
    for (int i = 0; i < 6; ++i)
        TestChinaImages[i]->PlaceOver(TestEdits[i]);
    LayOutPage();
    ShowTimeText(session_.Remain(), TestLabel8);
    ShowTimeText(session_.Total(), TestCLabel);
    // The total time follows its caption with a gap of 20 pixels, measured from the caption's
    // actual width.
    TestCLabel->move(testChLabel->x() + testChLabel->width() + 20, TestCLabel->y());
    TestTimer->start();
    TestEdits[0]->setFocus();
}

void TTestForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceControls();
}

void TTestForm::PlaceControls()
{
    Image1111->setGeometry(rect());
    // An empty size would make a null QImage, so each side is at least one pixel.
    QImage back(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    PaintGradient(back, 1, RgbColour(18, 208, 254), RgbColour(19, 1, 132));
    Image1111->setPixmap(QPixmap::fromImage(back));
    // The background covers the whole window and must lie under its siblings, or it would hide the
    // page and the captions.
    Image1111->lower();

    // Centres the page. In a 1024 by 768 window, without the small-screen shift, it lands at (192,
    // 184), the title at 184 - 80 = 104 and the credit line at 184 + 400 + 70 = 654. At a height
    // of 480 the page top is 40 and the title would start at -40, so it is held at 0.
    QPoint at((width() - kPageSize.width()) / 2, (height() - kPageSize.height()) / 2);
    if (IsSmallScreen(ScreenSize()))
        at.ry() += 15;
    TestPageControl1->setGeometry(QRect(at, kPageSize));
    CentreOn(Label1, width(), std::max(0, at.y() - kTitleHeight));
    CentreOn(Label2, width(), at.y() + kPageSize.height() + kCreditGap);
}

void TTestForm::StartSounds()
{
    const SoundStart start = StartPracticeSounds(*TestKeyMediaPlayer, installDir_ / "Key.wav", KeySoundEnabled, music_,
                                                 *TestMusicMediaPlayer, cfg_, MusicEnabled);
    // The flags now tell what really started, not what the settings allowed. A sound that did not
    // start also loses its toggle, so the user cannot switch it on later.
    KeySoundEnabled = KeySoundOn = start.keySound;
    if (start.keySound)
        ShowKeyToggle(TestKeyMBtn, installDir_, true);
    TestKeyMBtn->setVisible(start.keySound);
    MusicEnabled = MusicOn = start.music;
    if (start.music)
        ShowMusicToggle(TestMusicBtn, installDir_, true);
    TestMusicBtn->setVisible(start.music);
    // Kept rather than shown here: the caller reads the text after SetUp, before the clock starts.
    soundProblems_ = start.problems;
}

// Six new lines. Nothing here lets other events run: keys typed meanwhile wait and
// reach the first line of the new page. A page that cannot be laid out ends the test
// with what was counted before it.
void TTestForm::LayOutPage()
{
    TextSource* text = session_.Text();
    try {
        flow_->LayOut([text](int) {
            // A missing text source is treated like one that yields no characters: both give an
            // empty line, and the throw leaves LayOut at once and ends the test through the catch
            // below.
            std::string line = text ? ReadTextChars(*text, kLineBytes) : std::string();
            if (line.empty())
                throw ZobuError(kEmptyLine);
            return line;
        });
    } catch (const std::exception& e) {
        EndEarly(QString::fromUtf8(e.what()));
    }
}

void TTestForm::TestEdit4Change(PracticeEdit* edit)
{
    flow_->Change(edit);
}

void TTestForm::TestEdit4Enter(PracticeEdit* edit)
{
    // The input method exists from SetUp on. It is switched on again at every entry into a line.
    if (ime_)
        ime_->SwitchOn();
    flow_->Enter(edit);
}

void TTestForm::PlayKeySound()
{
    // Enabled means the sound could be started, On is the user's toggle; both are needed.
    if (KeySoundEnabled && KeySoundOn)
        PlayFromStart(*TestKeyMediaPlayer);
}

bool TTestForm::TestEdit4KeyDown(PracticeEdit* edit, QKeyEvent* event)
{
    PlayKeySound();
    const int t = edit->Tag();
    // The line above is looked up by tag: tag 5 gets the edit with tag 4, and the first line
    // passes null because nothing stands above it.
    BackspaceIntoLineAbove(t > kFirstTag ? EditOfTag(t - 1) : nullptr, edit, event);
    return false;
}

void TTestForm::TestBitBtn17Click()
{
    // A page turn that arrives after the end must not lay out new lines.
    if (!session_.On())
        return;
    // The order matters: the typed lines are marked and the page is closed before LayOutPage
    // replaces their text.
    flow_->MarkAll();
    session_.EndPage();
    LayOutPage();
    // LayOutPage may have ended the test, in which case no line takes the focus.
    if (session_.On())
        TestEdits[0]->setFocus();
}

void TTestForm::TestBitBtn18Click()
{
    // Both timers can get here for the same test. The first ends the session and the second
    // returns at this check.
    if (!session_.On())
        return;
    // The session must end before close(), because FormCloseQuery refuses while it is running.
    session_.End(flow_->MarkAll());
    close();
}

void TTestForm::EndEarly(const QString& why)
{
    // The empty list leaves the page on screen uncounted. When End returns false, no reason is
    // recorded and no close is queued.
    if (!session_.End({}))
        return;
    problems_ << why;
    TestTimer->stop();
    // Closing from inside a handler of one of the window's own controls would pull
    // the window away under it: close once that handler is done.
    QMetaObject::invokeMethod(this, &TTestForm::close, Qt::QueuedConnection);
}

void TTestForm::TestTimerTimer()
{
    if (session_.Tick()) {
        TestTimer->stop();
        TestBitBtn18Click();
    }
    // Runs after the final tick too, so the display reaches zero.
    ShowTimeText(session_.Remain(), TestLabel8);
}

void TTestForm::TestMusicBtnClick()
{
    FlipMusic(MusicOn, TestMusicBtn, *TestMusicMediaPlayer, installDir_);
}

void TTestForm::TestKeyMBtnClick()
{
    FlipKeySound(KeySoundOn, TestKeyMBtn, installDir_);
}

void TTestForm::TestMusicMediaPlayerNotify()
{
    // Starts the next piece when the player has stopped by itself; with the toggle off, a stop
    // stays a stop.
    if (TestMusicMediaPlayer->Mode() == PlayerMode::Stopped && MusicEnabled && MusicOn)
        music_.Next(*TestMusicMediaPlayer, cfg_);
}

bool TTestForm::FormCloseQuery()
{
    // This check is what keeps the window open during a test. After it the sounds and the text are
    // let go. An ordinary close passes here twice, from closeEvent and again from done(), so
    // whatever is added must bear being repeated.
    if (!session_.Ended())
        return false;
    if (KeySoundEnabled) {
        TestKeyMediaPlayer->Stop();
        TestKeyMediaPlayer->Close();
    }
    KeySoundOn = false;
    if (MusicEnabled) {
        TestMusicMediaPlayer->Stop();
        TestMusicMediaPlayer->Close();
    }
    MusicOn = false;
    session_.CloseText();
    return true;
}

void TTestForm::FormClose()
{
    GiveBack();
}

void TTestForm::GiveBack()
{
    // Called from FormClose and from the destructor, so it has to work a second time and also
    // without an input method, when SetUp was not reached.
    TestTimer->stop();
    grab_->Release();
    if (ime_)
        ime_->Release();
}

void TTestForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event); // ends in done()
}

void TTestForm::done(int result)
{
    // Esc reaches done() through reject() without a close event, so the closing rule is asked here
    // as well.
    if (!FormCloseQuery())
        return;
    FormClose();
    QDialog::done(result);
}

void TTestForm::Image1111Click()
{
    // The background takes no typing, so a click on it puts the focus in the last line, tag 9,
    // index 5.
    EditOfTag(kLastTag)->setFocus();
}

bool TTestForm::eventFilter(QObject* watched, QEvent* event)
{
    // Qt delivers the second press of a quick pair as a double-click event, so both types count.
    // The event is passed on afterwards, not swallowed.
    if (watched == Image1111
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        Image1111Click();
    return QDialog::eventFilter(watched, event);
}

} // namespace zobu
