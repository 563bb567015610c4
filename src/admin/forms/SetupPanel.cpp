/*
 * Builds the settings panel once, inside the frame the host supplies, and then shows and hides it.
 * Opening it repairs and reloads the stored settings and fills the controls from them; the OK
 * button copies the controls back, saves and closes, while Cancel just closes. Times held by the
 * machine-wide layer are locked at each opening, and the enabled state of their edits later tells
 * the OK and preset buttons whether to touch them. The host's settings object is shared and live,
 * so what is assigned to it counts at once, before it is saved.
 */
#include "admin/forms/SetupPanel.h"

#include "admin/core/LayeredSettings.h"
#include "admin/core/SetupTimes.h"
#include "admin/forms/MachineLayer.h"
#include "admin/forms/TextReplacePages.h"
#include "media/core/CfgFile.h"
#include "media/forms/BackgroundGroup.h"
#include "platform/core/Cp936.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/ImeService.h"
#include "platform/forms/InstallPictures.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/PanelKeys.h"
#include "platform/forms/PanelWidgets.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/UpDown.h"
#include "practice/forms/PageSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <tuple>

namespace zobu {
namespace {

// The child positions below are fixed pixels chosen for this size, and Place centres the panel by
// it.
constexpr QSize kPanelSize(641, 425);

// The page is created without a parent; addTab gives it to the tab widget, which then owns it.
QWidget* AddPage(QTabWidget* pages, const char* name, const char* caption)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    pages->addTab(page, QString::fromUtf8(caption));
    return page;
}

// A labelled minutes field with its up-down, at the top of a row.
QLineEdit* MakeTimeField(QWidget* group, const char* name, const char* label, int top)
{
    auto* caption = new QLabel(QString::fromUtf8(label), group);
    caption->setGeometry(12, top + 3, 130, 17);
    auto* edit = new QLineEdit(group);
    edit->setObjectName(name);
    edit->setGeometry(142, top, 41, 21);
    caption->setBuddy(edit);
    // The edit ends at 142 + 41 = 183 and the unit starts at 204, which leaves 21 pixels between
    // them.
    MakeCaption(group, "分钟", QPoint(204, top + 3));
    return edit;
}

} // namespace

// The base class takes the window from host before host is moved from. panel_ is taken from host_,
// so host_ has to be declared before it in the class.
SetupPanel::SetupPanel(SettingsHost host) : QObject(&host.window), host_(std::move(host)), panel_(&host_.panel)
{
    setObjectName("SetupPanel");
    panel_->resize(kPanelSize);
    Image8 = new QLabel(panel_);
    Image8->setObjectName("Image8");
    Image8->setGeometry(2, 2, 30, kPanelSize.height() - 4);
    Image8->setScaledContents(true);

    SetupPage = new QTabWidget(panel_);
    SetupPage->setObjectName("SetupPage");
    SetupPage->setGeometry(36, 13, 510, 398);
    // Six tabs in one row.
    SetupPage->tabBar()->setStyleSheet(
        "QTabBar::tab { padding: 4px 6px; margin-right: 1px; border: 1px solid #a0a0a0; border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e4e4e4; }"
        "QTabBar::tab:selected { background: #fafafa; }");
    // Tabs stand in the order in which they are added. The basic page must stay first, because
    // opening the panel selects index 0, and Texts receives SetupPage before the uninstall tab is
    // added.
    BuildBasicPage();
    BuildShortcutPage();
    BuildImePage();
    Texts = new TextReplacePages(host_, *SetupPage, *panel_);
    // Texts reaches the rest of the panel through these two callbacks: one for the password
    // button's action, one to lock the panel's controls.
    Texts->ChangePassword = [this] { BitBtn36Click(); };
    Texts->LockSetupPanel = [this](bool enabled) { LockSetupPanel(enabled); };
    BuildUninstallPage();
    BuildButtons();
}

void SetupPanel::BuildBasicPage()
{
    TabSheet4 = AddPage(SetupPage, "TabSheet4", "基本设置");
    QWidget* time = MakeGroup(TabSheet4, "GroupBox1", "   时  间   ", QRect(8, 6, 240, 112));
    MakeCaption(time, "计时单位", QPoint(180, 20));
    LxTimeEdit = MakeTimeField(time, "LxTimeEdit", "设置练习时间(&L)：", 42);
    TestTimeEdit = MakeTimeField(time, "TestTimeEdit", "设置测试时间(&T)：", 76);
    LxTimeUpDown = new UpDown(time, "LxTimeUpDown", LxTimeEdit, MinSetupMinutes, MaxSetupMinutes);
    TestTimeUpDown = new UpDown(time, "TestTimeUpDown", TestTimeEdit, MinSetupMinutes, MaxSetupMinutes);
    // editingFinished comes on Enter and on loss of focus, so a typed number is brought in line
    // with the up-down before another control is used.
    connect(LxTimeEdit, &QLineEdit::editingFinished, this, &SetupPanel::LxTimeEditExit);
    connect(TestTimeEdit, &QLineEdit::editingFinished, this, &SetupPanel::TestTimeEditExit);

    QWidget* sound = MakeGroup(TabSheet4, "GroupBox2", "   声  音   ", QRect(256, 6, 240, 112));
    LxMusicCheckBox = MakeCheckBox(sound, "LxMusicCheckBox", "练习时播放背景音乐", QPoint(12, 20));
    LxKeyMusicCheckBox = MakeCheckBox(sound, "LxKeyMusicCheckBox", "练习时伴有键盘音效", QPoint(12, 42));
    TestMusicCheckBox = MakeCheckBox(sound, "TestMusicCheckBox", "测试时的背景音乐、音效", QPoint(12, 64));
    BitBtn44 = MakeButton(sound, "BitBtn44", "设定播放音乐文件", QRect(40, 85, 150, 23));
    connect(BitBtn44, &QPushButton::clicked, this, &SetupPanel::BitBtn44Click);

    // This group gets the host's cfgData and loadBackground directly; OkBtnClick and
    // CancelBtnClick do nothing for it.
    Background = new BackgroundGroup({host_.window, host_.installDir, host_.places.stateDir, host_.cfgData,
                                      host_.loadBackground}, *TabSheet4,
                                     QRect(8, 124, 488, 116));

    QWidget* help = MakeGroup(TabSheet4, "GroupBox3", "   帮  助   ", QRect(8, 246, 488, 90));
    AutoHelpCheckBox =
        MakeCheckBox(help, "AutoHelpCheckBox", "五笔输入法录入练习自动查询五笔编码所给予的帮助", QPoint(12, 26));
    EnglishCheckBox = MakeCheckBox(help, "EnglishCheckBox", "英文指法练习自动提示键位的帮助", QPoint(12, 54));
}

void SetupPanel::BuildShortcutPage()
{
    TabSheet5 = AddPage(SetupPage, "TabSheet5", "快捷方式");
    MakeEmbossedText(TabSheet5, "Label30", "Label31",
                     QString::fromUtf8("　                                               "
                                       "你可以将ZOBU2005的快捷方式建立在以下指定的位置"),
                     QRect(8, 12, 490, 40));
    StartMenuCheckBox = MakeCheckBox(TabSheet5, "StartMenuCheckBox", "开始菜单", QPoint(60, 80));
    ProgramsCheckBox = MakeCheckBox(TabSheet5, "ProgramsCheckBox", "程序组", QPoint(60, 120));
    DesktopCheckBox = MakeCheckBox(TabSheet5, "DesktopCheckBox", "桌面", QPoint(60, 160));
    QuickCheckBox = MakeCheckBox(TabSheet5, "QuickCheckBox", "任务栏的快速启动区", QPoint(60, 200));
}

void SetupPanel::BuildImePage()
{
    TabSheet6 = AddPage(SetupPage, "TabSheet6", "默认输入法");
    MakeEmbossedText(TabSheet6, "Label32", "Label33", QString::fromUtf8("请选择默认的中文输入法"),
                     QRect(40, 40, 300, 20));
    MrBox = new QComboBox(TabSheet6);
    MrBox->setObjectName("MrBox");
    // Editable, so that the box can show a name that is not in its list, as MrBtnClick may need.
    // NoInsert keeps Enter from adding typed text as an item.
    MrBox->setEditable(true);
    MrBox->setInsertPolicy(QComboBox::NoInsert);
    MrBox->setGeometry(40, 70, 260, 24);
    FitComboList(MrBox);
    MakeEmbossedText(TabSheet6, "Label34", "Label35",
                     QString::fromUtf8("为了更好配合ZOBU2005的运行，请您安装松风五笔输入法"), QRect(40, 150, 420, 20));
    InstallImeBtn = MakeButton(TabSheet6, "InstallImeBtn", "开始安装松风五笔输入法", QRect(40, 190, 200, 27));
    // The handler is tested at the click and not here, so the owner may set it after the panel is
    // built.
    connect(InstallImeBtn, &QPushButton::clicked, this, [this] {
        if (InstallImeBtnClick)
            InstallImeBtnClick();
    });
}

void SetupPanel::BuildUninstallPage()
{
    TabSheet7 = AddPage(SetupPage, "TabSheet7", "卸载ZOBU2005");
    QLabel* warning = MakeEmbossedText(TabSheet7, "Label36", "Label37", QString::fromUtf8("警告！"),
                                       QRect(40, 30, 300, 50), QColor(200, 0, 0));
    // The embossed text consists of two labels but only one is returned. The other is found by its
    // name, as both need the same font to stay aligned.
    QFont big = SongFont(36, true);
    warning->setFont(big);
    TabSheet7->findChild<QLabel*>("Label37")->setFont(big);
    MakeEmbossedText(TabSheet7, "Label38", "Label39",
                     QString::fromUtf8("　　因此项功能将完全删除ZOBU2005，所以只有系统管理员能完成此项工作。"
                                       "请你看清楚再进行操作!"),
                     QRect(40, 100, 420, 60));
    DeleteBtn = MakeButton(TabSheet7, "DeleteBtn", "  开始卸载  ZOBU2005", QRect(150, 200, 200, 30));
    connect(DeleteBtn, &QPushButton::clicked, this, [this] {
        if (DeleteBtnClick)
            DeleteBtnClick();
    });
}

void SetupPanel::BuildButtons()
{
    Panel6 = new QFrame(panel_);
    Panel6->setObjectName("Panel6");
    Panel6->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel6->setGeometry(551, 56, 84, 84);
    Image10 = new QLabel(Panel6);
    Image10->setObjectName("Image10");
    Image10->setGeometry(2, 2, 80, 80);
    Image10->setScaledContents(true);
    const QPixmap emblem = InstallPicture(host_.installDir, "Emblem.bmp");
    // A missing or unreadable emblem gives a null pixmap, and a drawn gradient takes its place.
    Image10->setPixmap(emblem.isNull() ? GradientPicture(QSize(80, 80), QColor(200, 220, 255), QColor(40, 80, 160))
                                       : emblem);

    MrBtn = MakeButton(panel_, "MrBtn", "预设值", QRect(551, 224, 81, 25));
    OkBtn = MakeButton(panel_, "OkBtn", "确定", QRect(551, 312, 81, 25));
    CancelBtn = MakeButton(panel_, "CancelBtn", "取消", QRect(551, 355, 81, 25));
    CloseButton = new QToolButton(panel_);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setText(QString::fromUtf8("×"));
    CloseButton->setToolTip(QString::fromUtf8("取消返回"));
    // x is 641 - 19 = 622, so the 16-pixel button ends 3 pixels before the panel's right edge.
    CloseButton->setGeometry(kPanelSize.width() - 19, 3, 16, 16);
    connect(MrBtn, &QPushButton::clicked, this, &SetupPanel::MrBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &SetupPanel::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &SetupPanel::CancelBtnClick);
    connect(CloseButton, &QToolButton::clicked, this, &SetupPanel::CancelBtnClick);

    InstallPanelKeys(panel_, OkBtn, CancelBtn);
}

// Centres the panel in the part of the window to the right of the mode column. With a window of
// 1000 by 700 and a column of 100, left is (1000 - 641 - 100) / 2 + 100 = 229 and top is (700 -
// 425) / 2 = 137.
void SetupPanel::Place()
{
    const int column = host_.modeColumn.width();
    int left = (host_.window.width() - kPanelSize.width() - column) / 2 + column;
    int top = (host_.window.height() - kPanelSize.height()) / 2;
    const QSize screen = ScreenSize();
    // Both sides must be smaller: 640 by 480 is shifted, 800 by 480 is not.
    if (screen.width() < 800 && screen.height() < 600) {
        left -= 57;
        top -= 1;
    }
    panel_->setGeometry(QRect(QPoint(left, top), kPanelSize));
}

// Opens the panel. The controls are filled from freshly loaded settings each time, so entries
// given up with Cancel do not come back.
void SetupPanel::SpeedButton9Click()
{
    if (host_.hideLessonPanel)
        host_.hideLessonPanel();
    Place();
    // Lets pending repaints happen before the calls below hold up the event loop.
    QApplication::processEvents();
    MrBox->clear();
    const std::vector<InputMethodInfo> methods = ImeService::Methods();
    for (const InputMethodInfo& m : methods)
        MrBox->addItem(m.displayName);
    QApplication::processEvents();
    const std::string held = host_.settings.PassWord;
    // Must come before the load, which then reads the repaired store, and while host_.settings
    // still has the password that RecoverStore passes on.
    RecoverStore();
    host_.settings = LoadLayeredSettings(host_.places);
    // A password that reads empty now was lost, not set: keep the one read before.
    if (host_.settings.PassWord.empty())
        host_.settings.PassWord = held;
    const TSysSetting& s = host_.settings;

    LxTimeUpDown->setPosition(MinutesShown(s.LxTime));
    TestTimeUpDown->setPosition(MinutesShown(s.TestTime));
    // Repeated at each opening, because the layer or the right to write it may have changed since
    // the last one.
    LockMachineTimes();
    const std::pair<QCheckBox*, bool> switches[] = {
        {LxMusicCheckBox, s.LxBackMusic}, {LxKeyMusicCheckBox, s.LxKeyMusic}, {TestMusicCheckBox, s.TestMusicKey},
        {AutoHelpCheckBox, s.AutoHelp},   {EnglishCheckBox, s.EnglishHelp},   {DesktopCheckBox, s.Desktop},
        {QuickCheckBox, s.QuickLaunch},   {StartMenuCheckBox, s.StartMenu},   {ProgramsCheckBox, s.Programs}};
    for (const auto& [box, on] : switches)
        box->setChecked(on);
    // A package brings its own menu entry; the two menu switches then make none.
    for (QCheckBox* box : {StartMenuCheckBox, ProgramsCheckBox}) {
        // Disabling leaves the tick as loaded, and OkBtnClick still reads it, so the stored switch
        // keeps its value.
        box->setEnabled(!host_.places.packaged);
        box->setToolTip(host_.places.packaged ? QString::fromUtf8("菜单项由软件包提供") : QString());
    }
    // The stored name may be a display name or an id.
    int index = -1;
    // The first match ends the loop. The box was cleared and filled in the order of methods, so an
    // index into one is valid for the other: a match on the second method gives 1.
    for (size_t i = 0; i < methods.size() && index < 0; ++i)
        if (ImeService::Matches(methods[i], FromCp936(s.MyImeName)))
            index = static_cast<int>(i);
    // With no match this is -1, which selects nothing, and the box is left empty.
    MrBox->setCurrentIndex(index);
    if (index < 0)
        MrBox->setEditText(QString());

    QApplication::processEvents();
    Texts->ClearFileEdits();
    Background->ClearFileEdit();
    SetupPage->setCurrentIndex(0);
    // The disabled column and the busy state set below last until Close undoes both.
    host_.modeColumn.setEnabled(false);
    Image8->setPixmap(PageStrip(kPageStripSize));
    QApplication::processEvents();
    host_.setBusy(true);
    panel_->show();
    panel_->raise();
    OkBtn->setFocus();
}

// Takes the times first, since they alone can be refused. A refusal returns with the panel still
// open and nothing saved; otherwise the switches and the input method follow and the whole set is
// stored.
void SetupPanel::OkBtnClick()
{
    TSysSetting& s = host_.settings;
    // A time the machine-wide layer fixes keeps its value.
    const TSysSetting before = s;
    // LockMachineTimes disables the edit of a fixed time, and that state is the test here.
    if (LxTimeEdit->isEnabled())
        s.LxTime = SecondsStored(LxTimeUpDown->Sync());
    if (TestTimeEdit->isEnabled())
        s.TestTime = SecondsStored(TestTimeUpDown->Sync());
    // SaveMachineTimes reads the new times from s, so they are already in the live settings when
    // it is called and have to be put back if it answers false.
    if (!SaveMachineTimes(&host_.window, host_.places, s)) {
        s.LxTime = before.LxTime;
        s.TestTime = before.TestTime;
        return;
    }
    s.LxBackMusic = LxMusicCheckBox->isChecked();
    s.LxKeyMusic = LxKeyMusicCheckBox->isChecked();
    s.TestMusicKey = TestMusicCheckBox->isChecked();
    s.AutoHelp = AutoHelpCheckBox->isChecked();
    s.EnglishHelp = EnglishCheckBox->isChecked();
    s.Desktop = DesktopCheckBox->isChecked();
    s.QuickLaunch = QuickCheckBox->isChecked();
    s.StartMenu = StartMenuCheckBox->isChecked();
    s.Programs = ProgramsCheckBox->isChecked();
    s.MyImeName = ToCp936(MrBox->currentText());
    QApplication::processEvents();
    // A store damaged since the panel opened is renamed and reported here, before the save writes
    // to that place.
    RecoverStore();
    SaveSettings(host_.places.SettingsStore(), s);
    // Runs after the save and works from the same values; without a handler no shortcuts are made.
    if (CreateShortcuts)
        CreateShortcuts(s);
    QApplication::processEvents();
    Close();
}

// Repairs the login's settings file where needed, passing on the password held in memory. A path
// comes back only when a damaged file was set aside, and only then is the user told. It runs
// before both the load and the save.
void SetupPanel::RecoverStore()
{
    const auto aside = RecoverSettings(LoginSettingsPlace(host_.places), host_.settings.PassWord);
    if (aside)
        ShowMessage(&host_.window, MsgKind::Warning,
                    QString::fromUtf8("设置文件已损坏，无法读取。系统已重新建立设置文件，管理员口令保持不变。\n\n"
                                      "损坏的文件已改名保留为：\n%1")
                        .arg(QString::fromStdString(aside->string())));
}

// Nothing has to be undone: the controls are copied into the settings only by OkBtnClick.
void SetupPanel::CancelBtnClick()
{
    Close();
}

// Reverses the end of SpeedButton9Click, for OK and Cancel alike; each opening needs exactly this
// to free the main window again.
void SetupPanel::Close()
{
    panel_->hide();
    host_.modeColumn.setEnabled(true);
    host_.setBusy(false);
}

// Locks a time only if the layer holds it and this process cannot write the layer. A held time
// stays editable for someone who can write it, and a time the layer does not hold is always
// editable.
void SetupPanel::LockMachineTimes()
{
    const LayerHolds holds = HeldByLayer(host_.places);
    const bool own = MachineLayerWritable(host_.places);
    const QString note = QString::fromUtf8("本机管理员已统一设定，不能更改");
    for (auto [edit, upDown, held] : {std::tuple{LxTimeEdit, LxTimeUpDown, holds.lxTime},
                                      std::tuple{TestTimeEdit, TestTimeUpDown, holds.testTime}}) {
        const bool fixed = held && !own;
        edit->setEnabled(!fixed);
        upDown->setEnabled(!fixed);
        // The empty text removes a note left by an earlier opening.
        edit->setToolTip(fixed ? note : QString());
    }
}

// Puts the presets into the controls only; they are stored when OK is pressed and dropped by
// Cancel.
void SetupPanel::MrBtnClick()
{
    // Positions are minutes, so the presets are 60 for practice and 5 for tests. A locked time
    // keeps the layer's value.
    if (LxTimeEdit->isEnabled())
        LxTimeUpDown->setPosition(60);
    if (TestTimeEdit->isEnabled())
        TestTimeUpDown->setPosition(5);
    for (QCheckBox* box : {LxMusicCheckBox, LxKeyMusicCheckBox, TestMusicCheckBox, AutoHelpCheckBox, EnglishCheckBox,
                           DesktopCheckBox, QuickCheckBox, ProgramsCheckBox})
        box->setChecked(true);
    // The one switch whose preset is off, which is why it is not in the list above.
    StartMenuCheckBox->setChecked(false);
    // Sets the text alone, so it works even when the input method is not in the list.
    MrBox->setEditText(QString::fromUtf8("松风五笔"));
}

void SetupPanel::LxTimeEditExit() { LxTimeUpDown->Sync(); }
void SetupPanel::TestTimeEditExit() { TestTimeUpDown->Sync(); }

// True unlocks and false locks, despite the name; the report is shown while the panel is locked.
// Disabling SetupPage disables everything on its pages, and enabling it again leaves widgets that
// were disabled on their own, such as fixed times, as they were.
void SetupPanel::LockSetupPanel(bool enabled)
{
    // The casts give the braced list one element type, which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(MrBtn), static_cast<QWidget*>(OkBtn), static_cast<QWidget*>(CancelBtn),
                       static_cast<QWidget*>(CloseButton), static_cast<QWidget*>(SetupPage)})
        w->setEnabled(enabled);
    Texts->ShowReport(!enabled);
}

} // namespace zobu
