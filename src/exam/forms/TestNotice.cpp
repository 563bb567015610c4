/*
 * Builds the notice panel inside the host's widget and runs a test from it. SpeedButton5Click
 * fills the panel with the current input methods and time, shows it and locks the mode column;
 * returning hides it and unlocks the column. Starting hands over to RunTest, which copies the
 * choices into a TTestForm, runs it modally, takes its figures and shows them in a report. The
 * host's settings are read at each opening and each start, so changes made in between take effect.
 */
#include "exam/forms/TestNotice.h"

#include "admin/core/SysSetting.h"
#include "exam/forms/TTestForm.h"
#include "media/core/CfgFile.h"
#include "platform/core/Cp936.h"
#include "platform/core/ScreenClass.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/ImeService.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/PanelWidgets.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/ShadowLabel.h"
#include "platform/forms/ZobuApplication.h"
#include "practice/core/LxStat.h"
#include "practice/forms/PageSupport.h"
#include "practice/forms/TChJBGForm.h"
#include "progress/core/KeyReport.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace zobu {
namespace {

constexpr QSize kPanelSize{593, 369};
constexpr int kTextLeft = 52;
constexpr int kTextWidth = 520;

const char* const kKeyboardOnly = "键盘布局（无输入法）";
const char* const kTestCaption = "随机测试";

QLabel* Text(QWidget* parent, const char* name, const char* text, QRect geometry, QColor colour = Qt::black)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(SongFont(13));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

ShadowLabel* Pair(QWidget* parent, const char* front, const char* shadow, const char* text, QPoint at,
                  const QFont& font, QColor colour)
{
    return new ShadowLabel(parent, front, shadow, QString::fromUtf8(text), font, colour, Qt::white, at);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect geometry)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(SongFont(13));
    return b;
}

} // namespace

std::vector<ImeChoice> InstalledImes()
{
    std::vector<ImeChoice> list;
    for (const InputMethodInfo& m : ImeService::Methods())
        list.push_back({m.id, m.displayName});
    // The box needs at least one entry. This one has an empty id, which RunTest recognises and
    // replaces with the displayed text.
    if (list.empty())
        list.push_back({QString(), QString::fromUtf8(kKeyboardOnly)});
    return list;
}

TestNotice::TestNotice(TestHost host, ImeLister lister)
    : QObject(&host.panel), host_(std::move(host)), lister_(std::move(lister))
{
    BuildTexts();
    QWidget* panel = &host_.panel;
    TestImeBox = new QComboBox(panel);
    TestImeBox->setObjectName("TestImeBox");
    TestImeBox->setGeometry(kTextLeft, 116, 220, 22);
    FitComboList(TestImeBox);
    StartTestBtn = Button(panel, "StartTestBtn", "[&S] 开始测试", QRect(300, 322, 120, 30));
    BitBtn19 = Button(panel, "BitBtn19", "[&R] 返 回", QRect(440, 322, 120, 30));
    SpeedButton6 = new QToolButton(panel);
    SpeedButton6->setObjectName("SpeedButton6");
    SpeedButton6->setText(QString::fromUtf8("×"));
    SpeedButton6->setToolTip(QString::fromUtf8("关闭返回"));
    SpeedButton6->setGeometry(kPanelSize.width() - 20, 4, 15, 15);
    SpeedButton6->setAutoRaise(true);
    connect(StartTestBtn, &QPushButton::clicked, this, &TestNotice::StartTestBtnClick);
    connect(BitBtn19, &QPushButton::clicked, this, &TestNotice::BitBtn19Click);
    // The cross and the return button share one handler, so both unlock the mode column.
    connect(SpeedButton6, &QToolButton::clicked, this, &TestNotice::BitBtn19Click);
}

void TestNotice::BuildTexts()
{
    QWidget* panel = &host_.panel;
    Label38 = Pair(panel, "Label38", "Label39", "注　意　事　项", QPoint(220, 34), SongFont(22, true),
                   QColor(0, 0, 128));
    const QColor mark(128, 0, 0);
    Text(panel, "Label28", "§1.", QRect(22, 72, 30, 20), mark);
    Text(panel, "Label40", "请选择好输入法并保证键盘处于小写状态下；", QRect(kTextLeft, 72, kTextWidth, 20));
    Text(panel, "Label41", "如果未安装“松风五笔”，可到设置处安装......", QRect(kTextLeft, 94, kTextWidth, 20));
    Text(panel, "Label29", "§2.", QRect(22, 148, 30, 20), mark);
    Text(panel, "Label42",
         "在测试时请注意输入文本和上行文本对齐，若错位，则判断为错。若输入错误，可进行更正，测试结果主要看正确个数和错误率。",
         QRect(kTextLeft, 148, kTextWidth, 40));
    Text(panel, "Label30", "§3.", QRect(22, 196, 30, 20), mark);
    Text(panel, "Label43",
         "如果您不想现在进行测试，可按“返回”按钮退回主界面。如果要想要现在进行测试，按“开始测试”按钮即可。",
         QRect(kTextLeft, 196, kTextWidth, 40));
    Pair(panel, "Label32", "Label36", "★", QPoint(24, 246), SongFont(14), QColor(255, 0, 0));
    Pair(panel, "Label31", "Label33", "在测试过程中，测试时间未到不能退出......", QPoint(kTextLeft, 246), SongFont(14),
         QColor(255, 0, 0));
    Pair(panel, "Label130", "Label131", "当前设定测试时间：", QPoint(kTextLeft, 280), SongFont(14), QColor(0, 0, 128));
    // Left empty here; SpeedButton5Click writes the time whenever the notice opens.
    Label100 = Pair(panel, "Label100", "Label101", "", QPoint(kTextLeft + 140, 280), SongFont(14, true),
                    QColor(255, 0, 0));
}

void TestNotice::SpeedButton5Click()
{
    // The host may leave this callback unset.
    if (host_.hideLessonPanel)
        host_.hideLessonPanel();
    QWidget& window = host_.window;
    QWidget& column = host_.modeColumn;
    // Centres the panel in the space beside the mode column. With a window 1024 wide and a column
    // of 100, x is (1024 - 593 - 100) / 2 + 100 = 265, which leaves 165 pixels between column and
    // panel and 166 on the right.
    QPoint at((window.width() - kPanelSize.width() - column.width()) / 2 + column.width(),
              (window.height() - kPanelSize.height()) / 2);
    if (IsSmallScreen(ScreenSize()))
        at -= QPoint(57, 1);
    host_.panel.setGeometry(QRect(at, kPanelSize));

    const std::vector<ImeChoice> imes = lister_();
    // The same box is filled at each opening; without clearing it, the entries would pile up.
    TestImeBox->clear();
    for (const ImeChoice& ime : imes)
        TestImeBox->addItem(ime.name, ime.id);
    // The stored name is in code page 936 and must become a QString before it can match. An index
    // of -1 leaves the box without a selection.
    TestImeBox->setCurrentIndex(PreselectIme(imes, FromCp936(host_.settings.MyImeName)));

    Label100->setText(TestTimeCaption(host_.settings.TestTime));
    // Locked while the notice is up; BitBtn19Click and StartTestBtnClick both unlock it.
    column.setEnabled(false);
    host_.panel.show();
    host_.panel.raise();
}

void TestNotice::BitBtn19Click()
{
    host_.modeColumn.setEnabled(true);
    host_.panel.hide();
}

void TestNotice::StartTestBtnClick()
{
    host_.setBusy(true);
    host_.panel.hide();
    // SetUp throws when the text cannot be opened. Everything is caught and shown here so that the
    // two lines after the handler still run; otherwise the column would stay locked and the host
    // busy.
    try {
        RunTest();
    } catch (...) {
        ShowExceptionBox(std::current_exception());
    }
    host_.modeColumn.setEnabled(true);
    host_.setBusy(false);
}

void TestNotice::RunTest()
{
    TestSettings settings;
    settings.InstallDir = host_.installDir;
    // Without this callback the path stays empty, and SetUp falls back to Test.Dat in the
    // program's folder.
    if (host_.testText)
        settings.TestText = host_.testText();
    settings.TestTime = host_.settings.TestTime;
    settings.TestMusicKey = host_.settings.TestMusicKey;
    const QString id = TestImeBox->currentData().toString();
    settings.ImeName = id.isEmpty() ? TestImeBox->currentText() : id;
    settings.CfgData = host_.cfgData;
    settings.Strip = PageStrip(kPageStripSize);

    TLxStat result;
    std::uint32_t used = 0;
    QStringList problems;
    QStringList keyLines;
    const QDateTime started = QDateTime::currentDateTime();
    {
        // The inner block destroys the test window before a problem box or the report opens, so
        // its keyboard grab and input method have been given back by then. The figures are copied
        // out first, because Result() and Keys() refer into the window's session.
        TTestForm test(&host_.window);
        test.SetUp(settings);
        // The clock starts when the window is first shown, so reading this message takes no time
        // from the test.
        if (!test.SoundProblems().isEmpty())
            ShowMessage(&host_.window, MsgKind::Warning, test.SoundProblems());
        test.exec();
        result = test.Result();
        used = test.TimeUsed();
        problems = test.Problems();
        keyLines = KeyReportLines(test.Session().Keys(), result, used);
        // Called inside the block, while the session that owns the key counts still exists.
        if (TestEnded)
            TestEnded(result, used, started, test.Session().Keys());
    }
    // A test that ended early still gets its report below, with what was counted up to then.
    if (!problems.isEmpty())
        ShowMessage(&host_.window, MsgKind::Error, problems.join('\n'));

    TChJBGForm report(&host_.window);
    report.setWindowIcon(host_.window.windowIcon());
    report.LoadPictures(host_.installDir);
    report.Fill(result, used, QString::fromUtf8(kTestCaption));
    // The record button is offered just when the host can open that window.
    if (OpenRecordWindow)
        report.ShowRecordButton(OpenRecordWindow);
    report.ShowKeyFigures(keyLines);
    report.exec();
}

} // namespace zobu
