/*
 * Builds the main window and steers it between idle, lesson choice, practice, test and settings.
 * The constructor creates the widgets first, then the pages and helper objects that work on them,
 * and ends with FormCreate, which loads the settings and fits the window to the screen. A mode
 * button opens the lesson panel with its group of buttons, and a lesson button passes itself on to
 * the common lesson start. Tests and settings are handed to their own objects, which report back
 * through callbacks. Busy ties these together: while it is set, closeEvent refuses to close the
 * window.
 */
#include "app/forms/TMainWForm.h"

#include "admin/core/LayeredSettings.h"

#include "admin/forms/SetupPanel.h"
#include "platform/core/Gradient.h"
#include "app/core/MainLayout.h"
#include "app/forms/AdaptiveLessons.h"
#include "app/forms/ModeButtonLook.h"
#include "exam/forms/TestNotice.h"
#include "media/core/MediaConfig.h"
#include "media/forms/SoundControls.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/InstallPictures.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ImeService.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/ShadowLabel.h"
#include "platform/forms/WidgetEvents.h"
#include "practice/forms/ChinesePage.h"
#include "practice/forms/EnglishPage.h"
#include "progress/forms/PracticeRecording.h"
#include "progress/forms/TProgressForm.h"
#include "app/forms/OwnTextLesson.h"
#include "app/forms/RootLessons.h"

#include <QAction>
#include <QStyle>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace zobu {
namespace {

const char* const kBusyCloseMessage =
    "提示：\n\n你正处于练习、测试或系统设置当中，为了确保程序所使用的内\n存资源得到释放，这些关闭按钮功能已被屏蔽。\n\n"
    "请先结束练习、测试或完成系统设置后方可关闭。";

// Width of the mode column and also the left edge of what lies beside it: the lesson panel, the
// background picture and the settings panel.
constexpr int kColumnWidth = 106;

// One button of the mode column. For the large buttons, tags 1 to 4 are the index into
// LessonButtons and 5 is the test; the small buttons carry 0, and BuildModeColumn does not store
// it.
struct ModeButtonDef {
    const char* name;
    const char* caption;
    int tag;
    int top;
};

// The tops are 60 apart for buttons 57 high, which leaves a gap of 3: the first ends at 11 + 57 =
// 68 and the next starts at 71.
constexpr ModeButtonDef kModeButtons[] = {
    {"SpeedButton1", "英文指法练习", 1, 11}, {"SpeedButton2", "字根练习", 2, 71},
    {"SpeedButton3", "汉字录入练习", 3, 131}, {"SpeedButton4", "文章录入练习", 4, 191},
    {"SpeedButton5", "测　试", 5, 251},
};

// The order is shared by index with smallHandlers in BuildModeColumn and with the glyphs and menu
// items in FormCreate. Moving a row here means moving it in those arrays too, or a button gets
// another one's action or picture.
constexpr ModeButtonDef kSmallButtons[] = {
    {"SpeedButton9", "设置", 0, 403}, {"SpeedButton7", "帮助", 0, 437},
    {"SpeedButton11", "关于", 0, 472}, {"SpeedButton12", "退出", 0, 507},
};

// One button of the lesson panel. The mode selects the list in LessonButtons, and the tag travels
// with the button as its "Tag" property, which the click handlers receive through the sender.
struct LessonButtonDef {
    int mode;
    const char* name;
    const char* caption;
    int tag;
};

// Display order within each mode.
constexpr LessonButtonDef kLessonButtons[] = {
    {1, "BitBtn1", "初学者", 1}, {1, "BitBtn2", "中　级", 2}, {1, "BitBtn3", "高　级", 3},
    {1, "BitBtn4", "数字及符号", 4},
    {2, "BitBtn20", "综合练习", 41}, {2, "BitBtn21", "字根口决", 42}, {2, "BitBtn22", "五种基本笔画", 43},
    {2, "BitBtn23", "键名字根", 44},
    {3, "BitBtn5", "高频字", 5}, {3, "BitBtn6", "二级简码", 6}, {3, "BitBtn43", "三级简码", 15},
    {3, "BitBtn7", "二字词组", 7}, {3, "BitBtn8", "三字词组", 8}, {3, "BitBtn9", "四字词组", 9},
    {3, "BitBtn10", "多字词组", 10}, {3, "BitBtn11", "末笔识别码", 11}, {3, "BitBtn12", "字根字难拆字", 12},
    {4, "SpeedButton13", "随机练习", 13}, {4, "SpeedButton14", "顺序练习", 14}, {4, "OwnTextBtn", "载　文", 20},
};

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry, bool visible)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(geometry);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    f->setAutoFillBackground(true);
    // A panel hidden explicitly here stays hidden when the window is shown; Qt shows only those
    // children that were not hidden by a call.
    f->setVisible(visible);
    return f;
}

QToolButton* MakeFlatButton(QWidget* parent, const char* name, const char* caption, QRect geometry)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(caption));
    b->setGeometry(geometry);
    b->setAutoRaise(true);
    b->setFont(SongFont(12));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

} // namespace

// Turns the single folder into a set of places and delegates, so both constructors run the same
// creation steps.
TMainWForm::TMainWForm(const std::filesystem::path& installDir, QWidget* parent)
    : TMainWForm(OwnFolderPlaces(installDir), parent)
{
}

TMainWForm::TMainWForm(const StatePlaces& places, QWidget* parent) : QWidget(parent)
{
    Places = places;
    InstallDir = places.dataDir;
    setWindowTitle(QString::fromUtf8(kMainCaption));
    // CustomizeWindowHint drops the default title-bar set, so just the hints listed here appear;
    // the maximise button is left out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    setFont(font);

    BGImage = new QLabel(this);
    BGImage->setObjectName("BGImage");
    BGImage->setAutoFillBackground(true);
    // A QLabel has no click signal, so presses on the background are caught in eventFilter.
    BGImage->installEventFilter(this);
    // These three calls create the panels, tab sheets and buttons that the objects below receive
    // by pointer or reference, so they have to stay ahead of them.
    BuildLessonPanel();
    BuildModeColumn();
    BuildPages();
    auto* english = new EnglishPage(TabSheet1, Session, *this);
    auto* chinese = new ChinesePage(TabSheet3, Session, *this);
    chinese->BmLabel7Click = [this, chinese] { BmLabel7Click(*chinese); };
    // The English page borrows the diagram action of the Chinese page. The callback is looked up
    // at the moment of use, so one replaced later is honoured and an empty one does nothing.
    english->ShowDiagram = [chinese] {
        if (chinese->BmLabel7Click)
            chinese->BmLabel7Click();
    };
    SetPracticePage(TabSheet1, english);
    SetPracticePage(TabSheet3, chinese);
    // Recorder() dereferences this pointer. The two pages above are constructed while it is still
    // null, so their constructors must not ask for the recorder.
    Recording = new PracticeRecording(this, ProgressRecord::DefaultFile());
    Session.SetListener(Recording);
    // Not kept in a member: the object makes itself a child of this window, which deletes it.
    new RootLessons(*this);
    // Finds the button by the object name given in kLessonButtons; renaming it there would pass a
    // null pointer here.
    OwnTexts = new OwnTextLesson(*this, findChild<QToolButton*>("OwnTextBtn"));
    new AdaptiveLessons(*this);
    // SysSetting still has its default values when it is handed to the sound, setup and test
    // objects, because FormCreate loads it at the end of this constructor.
    Sounds = new SoundControls({*this, *KPanel, InstallDir, SysSetting, CfgData, KeySoundOn, MusicOn});
    PrepareLessonSounds = [this] { Sounds->PrepareLessonSounds(); };
    StopLessonSounds = [this] { Sounds->StopLessonSounds(); };
    PlayKeySound = [this] { Sounds->PlayKeySound(); };
    Setup = new SetupPanel({*this, *Panel5, *MPanel, InstallDir, Places, SysSetting, CfgData, [this] { FPanel->hide(); },
                            [this](bool busy) { SetBusy(busy); }, [this] { LoadBackground(); }});
    WireDesktopIntegration();
    Notice = new TestNotice({*this, *Panel4, *MPanel, InstallDir, SysSetting, CfgData,
                             [this] { CloseFBtnClick(); }, [this](bool busy) { SetBusy(busy); },
                             [this] { return Places.TestText(); }});
    // The test notice runs the test but keeps no record itself; the result goes to the same
    // recorder that listens to the practice session.
    Notice->TestEnded = [this](const TLxStat& result, uint32_t secs, const QDateTime& started,
                               const PracticeKeys& keys) {
        Recording->TestEnded(result, secs, started, &keys);
    };
    OpenRecordWindow = RecordWindowOpener(InstallDir, [this] { return Recording->Record(); });
    Notice->OpenRecordWindow = [this](QWidget* parent) { OpenRecordWindow(parent); };
    // Comes last because it sizes, dresses and gives icons to widgets that must exist by then, and
    // because it lets pending events run.
    FormCreate();
}

void TMainWForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again, for example after being hidden.
    // The exchange sets the flag before FormShow starts, so the first-show work runs once even if
    // it causes another show event.
    if (!std::exchange(shown_, true))
        FormShow();
}

void TMainWForm::BuildModeColumn()
{
    MPanel = MakePanel(this, "MPanel", QRect(0, 0, kColumnWidth, 553), true);
    MPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    MPanel->setLineWidth(3);
    for (const auto& d : kModeButtons) {
        QToolButton* b = MakeFlatButton(MPanel, d.name, d.caption, QRect(9, d.top, 87, 57));
        b->setProperty("Tag", d.tag);
        // The test has no lesson list, so its button skips the lesson panel and goes to the test
        // notice.
        if (d.tag == 5)
            connect(b, &QToolButton::clicked, this, &TMainWForm::SpeedButton5Click);
        else
            connect(b, &QToolButton::clicked, this, [this, b] { SpeedButton1Click(b); });
        ModeButtons.push_back(b);
    }
    Bevel1 = new QFrame(MPanel);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(8, 385, 90, 2);
    AuthorLabel = new ShadowLabel(MPanel, "Label24", "Label1", QString::fromUtf8("作者：林远舟"), SongFont(12),
                                  QColor(0, 0, 160), Qt::white, QPoint(14, 364));
    AuthorLabel->front()->setToolTip(QString::fromUtf8("写信给作者……"));
    AuthorLabel->setCursor(Qt::WhatsThisCursor);
    OnClick(AuthorLabel, [this] { Label24Click(); });

    const std::function<void()> smallHandlers[] = {[this] { SpeedButton9Click(); }, [this] { SpeedButton7Click(); },
                                                   [this] { SpeedButton11Click(); },
                                                   [this] { SpeedButton12Click(); }};
    // Button i gets handler i; the two arrays must keep the same length and order.
    for (size_t i = 0; i < std::size(kSmallButtons); ++i) {
        const auto& d = kSmallButtons[i];
        QToolButton* b = MakeFlatButton(MPanel, d.name, d.caption, QRect(15, d.top, 75, 27));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(b, &QToolButton::clicked, this, smallHandlers[i]);
        SmallButtons.push_back(b);
    }
    // The learner's record, in the place the sound toggles take during a practice.
    RecordBtn = MakeFlatButton(MPanel, "RecordBtn", "学习记录", QRect(15, 322, 85, 27));
    RecordBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(RecordBtn, &QToolButton::clicked, this, [this] { OpenRecordWindow(this); });
    SystemBtn = MakeFlatButton(MPanel, "SystemBtn", "系统控制", QRect(15, 392, 75, 33));
    SystemBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Starts hidden because it overlaps the settings button: it covers 392 to 425 in height, and
    // that button begins at 403.
    SystemBtn->hide();
    connect(SystemBtn, &QToolButton::clicked, this, &TMainWForm::SystemBtnClick);

    SystemMenu = new QMenu(this);
    SystemMenu->setObjectName("SystemMenu");
    const auto addItem = [this](const char* name, const char* text, const std::function<void()>& handler) {
        QAction* a = SystemMenu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    SetupItem = addItem("SetupItem", "系统设置", [this] { SpeedButton9Click(); });
    HelpItem = addItem("HelpItem", "帮助", [this] { SpeedButton7Click(); });
    AboutItem = addItem("AboutItem", "关于...", [this] { SpeedButton11Click(); });
    RecordItem = addItem("RecordItem", "学习记录", [this] { OpenRecordWindow(this); });
    SystemMenu->addSeparator();
    CloseItem = addItem("CloseItem", "退出", [this] { SpeedButton12Click(); });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");

    KPanel = MakePanel(this, "KPanel", QRect(7, 316, 89, 39), false);
}

void TMainWForm::BuildLessonPanel()
{
    FPanel = MakePanel(this, "FPanel", QRect(kColumnWidth, 0, 106, 553), false);
    Panel7 = MakePanel(FPanel, "Panel7", QRect(2, 2, 103, 20), true);
    Panel7->setFrameStyle(QFrame::NoFrame);
    Image6 = new QLabel(Panel7);
    Image6->setObjectName("Image6");
    Image6->setGeometry(0, 0, 103, 20);
    CloseFBtn = new QToolButton(Panel7);
    CloseFBtn->setObjectName("CloseFBtn");
    CloseFBtn->setText(QString::fromUtf8("×"));
    CloseFBtn->setGeometry(85, 2, 15, 15);
    connect(CloseFBtn, &QToolButton::clicked, this, &TMainWForm::CloseFBtnClick);

    for (const auto& d : kLessonButtons) {
        QWidget* w;
        if (d.mode == 4) {
            QToolButton* b = MakeFlatButton(FPanel, d.name, d.caption, QRect(10, 0, 89, 59));
            b->setAutoRaise(false);
            w = b;
        } else {
            auto* b = new QPushButton(QString::fromUtf8(d.caption), FPanel);
            b->setObjectName(d.name);
            b->setFont(SongFont(12));
            b->setGeometry(11, 0, 87, 25);
            w = b;
        }
        w->setProperty("Tag", d.tag);
        w->hide();
        // Root lessons are connected by RootLessons, which checks the font first. Connecting them
        // here as well would start the lesson twice on one click.
        if (d.mode != 2) {
            auto* button = static_cast<QAbstractButton*>(w);
            connect(button, &QAbstractButton::clicked, this, [this, w] { BitBtn1Click(w); });
        }
        // The buttons are created at y 0 and hidden; ShowLessonButtons gives them their real place
        // when their mode is chosen.
        LessonButtons[d.mode].push_back(w);
    }
}

void TMainWForm::BuildPages()
{
    Panel4 = MakePanel(this, "Panel4", QRect(0, 0, 593, 369), false);
    Image9 = new QLabel(Panel4);
    Image9->setObjectName("Image9");
    Image9->setGeometry(2, 2, 589, 20);

    PageControl1 = new PageControl(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->hide();
    PageControl1->resize(640, 400);
    TabSheet1 = PageControl1->addPage("TabSheet1");
    TabSheet2 = PageControl1->addPage("TabSheet2");
    TabSheet3 = PageControl1->addPage("TabSheet3");
    KjTabSheet = PageControl1->addPage("KjTabSheet");
    BhTabSheet = PageControl1->addPage("BhTabSheet");
    JmTabSheet = PageControl1->addPage("JmTabSheet");
    // Connected after the initial resize, so that resize does not reach the handler.
    connect(PageControl1, &PageControl::resized, this, &TMainWForm::PageControl1Resize);

    // The rectangle is empty until FormCreate knows the client size.
    Panel5 = MakePanel(this, "Panel5", QRect(), false);
    LxTimer1 = new QTimer(this);
    LxTimer1->setObjectName("LxTimer1");
    // One tick a second for the countdown. The timer is not started here.
    LxTimer1->setInterval(1000);
    connect(LxTimer1, &QTimer::timeout, this, &TMainWForm::LxTimer1Timer);
}

std::filesystem::path TMainWForm::ProgramFile() const
{
    return QCoreApplication::applicationFilePath().toStdString();
}

void TMainWForm::FormCreate()
{
    Busy = false;
    UninstallOnClose = false;

    // Recovery precedes loading, so that a damaged store has been moved away before the settings
    // are read. The path is kept because no message is shown until the first show.
    replacedStore_ = RecoverSettings(LoginSettingsPlace(Places));
    SysSetting = LoadLayeredSettings(Places);
    ApplyShortcuts(SysSetting);

    const QSize screen = ScreenSize();
    const MainWindowPlacement placement = PlaceMainWindow(screen);
    // The regions have fixed places: the window keeps its size and offers no maximise,
    // which would only add empty margins.
    setFixedSize(placement.client);
    move(placement.frame.topLeft());

    const QSize client = placement.client;
    // The column keeps its width and the rest takes what remains: a client 800 wide leaves 800 -
    // 106 = 694 for the background and the settings panel, which cover the same area.
    MPanel->setGeometry(0, 0, kColumnWidth, client.height());
    BGImage->setGeometry(kColumnWidth, 0, client.width() - kColumnWidth, client.height());
    Panel5->setGeometry(kColumnWidth, 0, client.width() - kColumnWidth, client.height());

    setWindowIcon(QIcon(InstallPicture(InstallDir, "Emblem.bmp")));
    DressModeButtons(ModeButtons, InstallDir);
    // The four small buttons and their menu items share the installation's glyphs.
    const char* glyphs[] = {"Setup16.bmp", "Help16.bmp", "About16.bmp", "Exit16.bmp"};
    QAction* items[] = {SetupItem, HelpItem, AboutItem, CloseItem};
    for (size_t i = 0; i < std::size(glyphs); ++i) {
        const QIcon icon(InstallGlyph(InstallDir, glyphs[i]));
        SmallButtons[i]->setIcon(icon);
        items[i]->setIcon(icon);
    }
    const QIcon recordIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    RecordBtn->setIcon(recordIcon);
    RecordItem->setIcon(recordIcon);

    // A QImage made from a size has undefined pixels until it is painted, so the gradient has to
    // fill it before it becomes a pixmap.
    QImage strip(Image6->size(), QImage::Format_RGB32);
    PaintGradient(strip, 0, RgbColour(0, 0, 128), RgbColour(255, 255, 255));
    Image6->setPixmap(QPixmap::fromImage(strip));
    QApplication::processEvents();
    QImage strip9(Image9->size(), QImage::Format_RGB32);
    PaintGradient(strip9, 0, RgbColour(0, 0, 128), RgbColour(255, 255, 255));
    Image9->setPixmap(QPixmap::fromImage(strip9));
    QApplication::processEvents();
}

// Busy is what closeEvent tests, while the second call just updates the menu. Going through this
// method keeps the two in step.
void TMainWForm::SetBusy(bool busy)
{
    Busy = busy;
    SetCloseEnabled(!busy);
}

void TMainWForm::SetCloseEnabled(bool on)
{
    // Only the Close command is greyed. The title-bar button stays: changing the
    // window flags of a shown window re-creates it, which loses its activation and
    // moves it; closeEvent refuses the request while Busy instead.
    closeEnabled_ = on;
    CloseItem->setEnabled(on);
}

// Hides the buttons of the other modes and stacks those of the given one, starting from top, the y
// of the mode button clicked. A mode outside 1 to 4 leaves the panel without lesson buttons.
void TMainWForm::ShowLessonButtons(int mode, int top)
{
    for (int m = 1; m <= 4; ++m) {
        if (m == mode)
            continue;
        for (QWidget* b : LessonButtons[m])
            b->hide();
    }
    if (mode < 1 || mode > 4)
        return;
    // Root buttons line up with the first button of mode 1, and mode 3 with its own first button;
    // modes 1 and 4 keep each button's x. Both lists must therefore be filled before this runs.
    const int rootLeft = LessonButtons[1].front()->x();
    const int chineseLeft = LessonButtons[3].front()->x();
    int k = 0;
    // k counts the position within the group. With the weak-roots button appended, mode 2 runs
    // from 0 to 4 and that button comes last.
    for (QWidget* b : LessonButtons[mode]) {
        const int left = mode == 2 ? rootLeft : mode == 3 ? chineseLeft : b->x();
        b->move(LessonButtonPos(mode, top, k++, b->height(), left));
        b->show();
    }
}

void TMainWForm::SpeedButton1Click(QToolButton* sender)
{
    QApplication::processEvents();
    ShowLessonButtons(sender->property("Tag").toInt(), sender->y());
    FPanel->setGeometry(MPanel->width(), 0, 106, MPanel->height());
    FPanel->show();
    // The panel was created before the column and the pages, so without this call later siblings
    // could cover it.
    FPanel->raise();
}

void TMainWForm::CloseFBtnClick()
{
    FPanel->hide();
}

void TMainWForm::SpeedButton12Click()
{
    // Clears Busy so that closeEvent accepts the close instead of showing its refusal. This exit
    // therefore works during a practice too, unlike the title-bar button.
    Busy = false;
    close();
}

void TMainWForm::SystemBtnClick()
{
    // The menu opens in screen coordinates, 10 pixels in from the column's left edge and 10 below
    // its bottom. popup() returns at once; the items act through their own handlers.
    const QPoint at = mapToGlobal(QPoint(MPanel->x() + 10, MPanel->y() + MPanel->height() + 10));
    SystemMenu->popup(at);
}

// Any resize leaves the control without an active page, so code that wants one shown has to select
// it after resizing.
void TMainWForm::PageControl1Resize()
{
    PageControl1->setActivePage(nullptr);
}

void TMainWForm::SpeedButton5Click() { Notice->SpeedButton5Click(); }
void TMainWForm::SpeedButton9Click() { Setup->SpeedButton9Click(); }

void TMainWForm::ActivateFromOtherInstance()
{
    // Restoring comes first, since raising or activating a minimised window does not bring it back
    // to its normal state.
    showNormal();
    raise();
    activateWindow();
}

void TMainWForm::closeEvent(QCloseEvent* event)
{
    // The refusal is decided before anything is released, so a refused close leaves the input
    // method and the uninstall step untouched.
    if (Busy) {
        ShowMessage(this, MsgKind::Information, QString::fromUtf8(kBusyCloseMessage));
        event->ignore();
        return;
    }
    ImeService::GiveBackDesktopEngine();
    // The second test matters because calling an empty std::function throws.
    if (UninstallOnClose && WriteSelfDeleteScript)
        WriteSelfDeleteScript();
    event->accept();
}

bool TMainWForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BGImage && event->type() == QEvent::MouseButtonPress)
        CloseFBtnClick();
    // The press is not consumed; the background still handles it after the lesson panel has
    // closed.
    return QWidget::eventFilter(watched, event);
}

} // namespace zobu
