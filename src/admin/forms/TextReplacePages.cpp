/*
 * Replaces four texts from files the user picks, or puts the shipped ones back; one index selects
 * a text's controls, its names and its ReplaceableTexts entry. A replacement passes the
 * administrator check and the folder choice, locks the panel, and then runs ReplaceText on a
 * worker thread while a nested event loop keeps the window alive. The worker reports by queued
 * calls and waits for this thread at its checkpoints, which is how a click on an interrupt button
 * reaches it through KeepConverting.
 */
#include "admin/forms/TextReplacePages.h"

#include "admin/core/PasswordHash.h"
#include "admin/core/SystemLayer.h"
#include "admin/core/TextReplacement.h"
#include "admin/forms/CheckAdmin.h"
#include "admin/core/SysSetting.h"
#include "admin/forms/SettingsHost.h"
#include "platform/core/StatePlaces.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/PanelWidgets.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>

#include <climits>
#include <memory>
#include <optional>

namespace zobu {
namespace {

const char* const kEncodingNote = "　　注意：你必须保证文件为ANSI、Unicode、Unicode big endian或UTF-8编码格式的文本文件，"
                                  "否则ZOBU2005将无法正确识别而出错。";
const char* const kOpenTitle = "请选择待更换的纯文本文件名，然后按【打开】……";
const char* const kOpenFilter = "文本文件   (  *.txt ,  *.TXT ) (*.txt *.TXT);;所有文档   (  *.*  ) (*)";
const char* const kAdminSubject = "你没有更改测试文本";

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Control names per text: edit, choose, replace, restore.
constexpr const char* kNames[4][4] = {{"LxCEdit", "BitBtn24", "BitBtn29", "BitBtn30"},
                                      {"TestEdit", "BitBtn33", "BitBtn34", "BitBtn35"},
                                      {"LxEzEdit", "BitBtn37", "BitBtn38", "BitBtn39"},
                                      {"LxEgEdit", "BitBtn40", "BitBtn41", "BitBtn42"}};

} // namespace

// Window, folder, places and settings are kept as references to what the host provides, so those
// objects must outlive this one. The panel is the QObject parent and deletes it.
TextReplacePages::TextReplacePages(const SettingsHost& host, QTabWidget& pages, QFrame& panel)
    : QObject(&panel), window_(host.window), installDir_(host.installDir), places_(host.places),
      settings_(host.settings)
{
    setObjectName("TextReplacePages");
    TabSheet8 = new QWidget;
    TabSheet8->setObjectName("TabSheet8");
    pages.addTab(TabSheet8, Utf8("更换中文文本"));
    TabSheet9 = new QWidget;
    TabSheet9->setObjectName("TabSheet9");
    pages.addTab(TabSheet9, Utf8("更换英文文本"));

    MakeEmbossedText(TabSheet8, "Label140", "Label141", Utf8(kEncodingNote), QRect(6, 4, 490, 34));
    MakeEmbossedText(TabSheet9, "Label142", "Label143", Utf8(kEncodingNote), QRect(6, 4, 490, 34));
    BuildText(0, TabSheet8, "GroupBox5", " 文章练习文本 ", QRect(6, 42, 490, 92), kNames[0]);
    BuildText(1, TabSheet8, "GroupBox6", " 测试文本 ", QRect(6, 138, 490, 226), kNames[1]);
    BuildText(2, TabSheet9, "GroupBox7", " 中级练习文本 ", QRect(6, 42, 490, 92), kNames[2]);
    BuildText(3, TabSheet9, "GroupBox8", " 高级练习文本 ", QRect(6, 150, 490, 92), kNames[3]);
    // The group is looked up by object name, so BuildText for index 1 has to run first; otherwise
    // there is no group to put the notes in.
    BuildTestNotes(TabSheet8->findChild<QGroupBox*>("GroupBox6"));
    BuildReport(panel);
}

// The names come in the order edit, choose, replace, restore. The click handlers capture index by
// value, so each button keeps acting on its own text: BitBtn34, third in row 1 of kNames, calls
// ReplaceClick(1).
void TextReplacePages::BuildText(std::size_t index, QWidget* page, const char* groupName, const char* title,
                                 QRect geometry, const char* const names[4])
{
    QGroupBox* group = MakeGroup(page, groupName, title, geometry);
    // Derives the names of the label pair from the edit's name: "LxCEdit" gives "LxCEditLabel" and
    // "LxCEditLabel2".
    const std::string label = std::string(names[0]) + "Label";
    MakeEmbossedText(group, label.c_str(), (label + "2").c_str(), Utf8("待更换文件名："), QRect(10, 26, 96, 18));
    TextControls& c = Controls[index];
    c.Edit = new QLineEdit(group);
    c.Edit->setObjectName(names[0]);
    // Read-only, so the path comes from the file dialog and not from typing.
    c.Edit->setReadOnly(true);
    c.Edit->setGeometry(104, 22, 376, 21);
    c.Edit->setStyleSheet("background: #fffbe6");
    c.Choose = MakeButton(group, names[1], "选择文件", QRect(30, 56, 120, 25));
    c.Replace = MakeButton(group, names[2], "更改确认", QRect(185, 56, 120, 25));
    c.Restore = MakeButton(group, names[3], "恢复为默认文本", QRect(340, 56, 120, 25));
    connect(c.Choose, &QPushButton::clicked, this, [this, index] { ChooseClick(index); });
    connect(c.Replace, &QPushButton::clicked, this, [this, index] { ReplaceClick(index); });
    connect(c.Restore, &QPushButton::clicked, this, [this, index] { RestoreClick(index); });
}

void TextReplacePages::BuildTestNotes(QWidget* group)
{
    QString defaultPassword;
    try {
        defaultPassword = QString::fromStdString(DefaultAdminPassword(installDir_));
    } catch (const std::exception&) {
        // The label then names no default.
    }
    MakeEmbossedText(group, "Label144", "Label145", Utf8("注意：只有系统管理员可以更改测试文本"),
                     QRect(10, 92, 470, 18), QColor(160, 0, 0));
    MakeEmbossedText(group, "Label146", "Label147",
                     Utf8("如果你是管理员，在此可以更改管理员口令(默认为：%1)").arg(defaultPassword),
                     QRect(10, 116, 470, 18));
    BitBtn36 = MakeButton(group, "BitBtn36", "更改管理员口令", QRect(10, 150, 130, 27));
    // The handler is assigned after construction, so it is tested at the click; calling an empty
    // std::function would throw.
    connect(BitBtn36, &QPushButton::clicked, this, [this] {
        if (ChangePassword)
            ChangePassword();
    });
    MakeEmbossedText(group, "Label148", "Label149",
                     Utf8("建议管理员在第一次使用时更改管理员口令　　　　　　　　　　　　　　　　　　　"
                          "为保密程度，卸载程序会一并删除所设定口令"),
                     QRect(150, 146, 330, 60));
}

void TextReplacePages::BuildReport(QFrame& panel)
{
    // The parent is the whole panel and not one tab page, so the report can cover whichever page
    // is showing.
    GGPanel = new QFrame(&panel);
    GGPanel->setObjectName("GGPanel");
    GGPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    GGPanel->setAutoFillBackground(true);
    GGPanel->setGeometry(34, 0, 514, 193);
    GGPanel->hide();
    Panel15 = new QFrame(GGPanel);
    Panel15->setObjectName("Panel15");
    Panel15->setGeometry(2, 2, 510, 22);
    Panel15->setStyleSheet("background: #87ceeb");
    auto* title = new QLabel(Utf8("　　更换中英练习或测试文本情况报告窗口"), Panel15);
    title->setGeometry(0, 0, 480, 22);
    SpeedButton8 = new QToolButton(Panel15);
    SpeedButton8->setObjectName("SpeedButton8");
    SpeedButton8->setText(Utf8("×"));
    SpeedButton8->setGeometry(488, 3, 17, 16);

    MakeEmbossedText(GGPanel, "Label157", "Label152",
                     Utf8("　　为了减少ZOBU2005出错的机率，所以对文本进行筛选。根据文本大小而定，可能需要一些时间，请稍等……"),
                     QRect(10, 30, 494, 36));
    MakeEmbossedText(GGPanel, "Label162", "Label156", Utf8("文本编码："), QRect(20, 74, 80, 18));
    UnicodeLabel1 = MakeEmbossedText(GGPanel, "UnicodeLabel1", "UnicodeLabel2", QString(), QRect(100, 74, 300, 18));
    MakeEmbossedText(GGPanel, "Label159", "Label154", Utf8("删除无用字符"), QRect(20, 98, 100, 18));
    WyCharLabel = MakeEmbossedText(GGPanel, "WyCharLabel", "WyCharLabel2", Utf8("0"), QRect(120, 98, 100, 18));
    // The call above returns one label of the pair; its twin is fetched by name and aligned alike,
    // or the two copies of the number would no longer overlap.
    WyCharLabel->setAlignment(Qt::AlignCenter);
    GGPanel->findChild<QLabel*>("WyCharLabel2")->setAlignment(Qt::AlignCenter);
    MakeEmbossedText(GGPanel, "Label160", "Label155", Utf8("个字节"), QRect(224, 98, 60, 18));
    MakeEmbossedText(GGPanel, "Label158", "Label153", Utf8("正在处理文本……"), QRect(20, 122, 200, 18));

    P = new QProgressBar(GGPanel);
    P->setObjectName("P");
    P->setGeometry(20, 146, 340, 22);
    P->setOrientation(Qt::Horizontal);
    P->setFormat("%p%");
    P->setAlignment(Qt::AlignCenter);
    P->setStyleSheet("QProgressBar { background: #ccf5cc; border: 1px solid #2e8b2e; color: black; }"
                     "QProgressBar::chunk { background: #1fa51f; }");
    BitBtn48 = MakeButton(GGPanel, "BitBtn48", "中断更换文本", QRect(380, 144, 120, 27));
    connect(BitBtn48, &QPushButton::clicked, this, &TextReplacePages::BitBtn48Click);
    // The × does not hide the report by itself: it asks for an interrupt just as BitBtn48 does.
    connect(SpeedButton8, &QToolButton::clicked, this, &TextReplacePages::BitBtn48Click);
}

void TextReplacePages::ClearFileEdits()
{
    for (TextControls& c : Controls)
        c.Edit->clear();
}

void TextReplacePages::ShowReport(bool visible)
{
    GGPanel->move(34, 0);
    GGPanel->setVisible(visible);
    // Siblings created in the panel after GGPanel would otherwise lie above it.
    if (visible)
        GGPanel->raise();
}

void TextReplacePages::ChooseClick(std::size_t text)
{
    // Only the first chosen file counts, and an empty list leaves the earlier path in place.
    const QStringList files = ChooseFiles(&window_, Utf8(kOpenTitle), Utf8(kOpenFilter));
    if (!files.isEmpty())
        Controls[text].Edit->setText(files.front());
}

void TextReplacePages::ReplaceClick(std::size_t index)
{
    const TReplaceableText& text = ReplaceableTexts[index];
    QLineEdit* edit = Controls[index].Edit;
    if (edit->text().isEmpty()) {
        ShowMessage(&window_, MsgKind::Information, Utf8("请选择好待更换的文本文件！"));
        edit->setFocus();
        return;
    }
    if (text.NeedsAdmin && !CheckAdmin(&window_, settings_.PassWord, Utf8(kAdminSubject)))
        return;
    const auto folder = TextFolder(text);
    if (!folder)
        return;
    // Convert runs an event loop, so clicks are still delivered during a conversion. Without the
    // lock a second replacement could start inside the first. The checks that may return early all
    // come before it, so they never leave the panel locked.
    if (LockSetupPanel)
        LockSetupPanel(false);
    const TConvertResult result = Convert(*folder, text, std::filesystem::path(edit->text().toStdString()));
    if (LockSetupPanel)
        LockSetupPanel(true);
    const MsgKind failure = text.FailureIsError ? MsgKind::Error : MsgKind::Information;
    // Only the outcomes listed here get a message; any other value ends the replacement silently.
    switch (result) {
    case TConvertResult::Converted:
        ShowMessage(&window_, MsgKind::Information, Utf8(text.Name) + Utf8("更换成功！"));
        break;
    case TConvertResult::NotText:
        // The two-argument form of arg fills both places in one pass, so a file called "a%2.txt"
        // keeps its name. Chained calls would put the text's name into it.
        ShowMessage(&window_, failure,
                    Utf8("“%1”不是文本文件（含有空字节、控制字符或不合编码的字节），%2没有更换。")
                        .arg(edit->text(), Utf8(text.Name)));
        break;
    case TConvertResult::Failed:
        ShowMessage(&window_, failure,
                    Utf8("由于文件太小（必须大于3个字节）或者其他原因，") + Utf8(text.Name) + Utf8("更换失败！"));
        break;
    }
}

void TextReplacePages::RestoreClick(std::size_t index)
{
    const TReplaceableText& text = ReplaceableTexts[index];
    std::error_code ec;
    // Tested before the administrator prompt, so nobody is asked for a password when there is
    // nothing to restore from. With the error code a file system error counts as a missing backup
    // and does not throw.
    if (!std::filesystem::is_regular_file(installDir_ / text.Backup, ec)) {
        ShowMessage(&window_, MsgKind::Error, Utf8("软件已经被破坏，无法恢复为默认文本，请重新安装！"));
        return;
    }
    if (text.NeedsAdmin && !CheckAdmin(&window_, settings_.PassWord, Utf8(kAdminSubject)))
        return;
    const auto folder = TextFolder(text);
    if (!folder)
        return;
    switch (RestoreText(installDir_, *folder, text)) {
    case TRestoreResult::Restored:
        ShowMessage(&window_, MsgKind::Information, Utf8(text.Name) + Utf8("已恢复为默认文本！"));
        break;
    // Still possible after the test above, as the backup can vanish while the password prompt is
    // open.
    case TRestoreResult::BackupMissing:
        ShowMessage(&window_, MsgKind::Error, Utf8("软件已经被破坏，无法恢复为默认文本，请重新安装！"));
        break;
    case TRestoreResult::Failed:
        ShowMessage(&window_, MsgKind::Error, Utf8(text.Name) + Utf8("恢复失败！"));
        break;
    }
}

std::optional<std::filesystem::path> TextReplacePages::TextFolder(const TReplaceableText& text)
{
    // Whether the machine-wide layer is writable is tested anew at each call. An empty result has
    // already been explained to the user, so the callers just return.
    const auto folder = ReplacedTextFolder(places_, text.Target, SystemLayerWritable(places_.systemDir));
    if (!folder)
        ShowMessage(&window_, MsgKind::Information,
                    Utf8("本机的%1由管理员统一设定（%2），请以 root 身份运行本程序后再更换。")
                        .arg(Utf8(text.Name), QString::fromStdString(places_.systemDir.string())));
    return folder;
}

void TextReplacePages::BitBtn48Click()
{
    // Only a request: the worker notices it at its next checkpoint. Outside a conversion it has no
    // effect, because Convert sets the flag again when it starts.
    KeepConverting = false;
}

// Returns only when the worker has ended, which keeps the locals and parameters that the worker
// uses by reference alive for its whole run.
TConvertResult TextReplacePages::Convert(const std::filesystem::path& folder, const TReplaceableText& text,
                                         const std::filesystem::path& source)
{
    // Must come before the worker starts, or an interrupt click left from an earlier run would
    // stop this one.
    KeepConverting = true;
    bool keep = true; // the worker's own flag, cleared when the user has asked to stop
    // One step of the worker: this thread shows it and runs pending events (an interrupt
    // click among them) before the worker looks at the flag.
    const auto step = [this, &keep](std::optional<std::uint64_t> position) {
        // This must be called from the worker: a blocking queued call made on the receiver's own
        // thread would deadlock. Waiting here also means that clicks handled by processEvents are
        // already in KeepConverting when it is read below.
        QMetaObject::invokeMethod(
            this,
            [this, position] {
                if (position)
                    ShowPosition(*position);
                QApplication::processEvents();
            },
            Qt::BlockingQueuedConnection);
        if (!KeepConverting)
            keep = false;
    };
    TConvertReport report;
    // Does not wait, so the values are captured by copy. Calls queued from one thread to one
    // object arrive in order, so ShowStart has set the range and the shift before a later step
    // shows its position.
    report.Started = [this](TEncoding encoding, std::uint64_t size, std::uint64_t position) {
        QMetaObject::invokeMethod(this, [=, this] { ShowStart(encoding, size, position); }, Qt::QueuedConnection);
    };
    report.DroppedChanged = [this](std::uint64_t dropped) {
        QMetaObject::invokeMethod(this, [=, this] { ShowDropped(dropped); }, Qt::QueuedConnection);
    };
    report.Checking = [&step] { step(std::nullopt); };
    report.Advanced = [&step](std::uint64_t position) { step(position); };
    report.ConfirmInterrupt = [this] {
        bool yes = false;
        // The worker stands still while the question is open, which is why the answer can be
        // written straight into its local variable.
        QMetaObject::invokeMethod(
            this,
            [this, &yes] {
                yes = AskYesNo(&window_, MsgKind::Warning, Utf8("你真的要中断文本的更换吗？请确认！"));
                // After a "no" the request has to be withdrawn, or the next checkpoint would clear
                // keep again and repeat the question.
                if (!yes)
                    KeepConverting = true;
            },
            Qt::BlockingQueuedConnection);
        return yes;
    };

    TConvertResult result = TConvertResult::Failed;
    const std::filesystem::path installDir = folder;
    std::unique_ptr<QThread> worker(
        QThread::create([&] {
            // An exception that left the thread's function would end the whole program.
            try {
                result = ReplaceText(installDir, text, source, keep, report);
            } catch (const std::exception&) {
                result = TConvertResult::Failed; // reported as a failed replacement; the old text stays
            }
        }));
    QEventLoop loop;
    // Connected before the start so that a very short run cannot finish unnoticed. The signal
    // comes from the worker thread, so quit is queued and still ends the loop if the worker is
    // done before exec begins.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The finished signal is sent shortly before the thread has really ended, and a QThread must
    // not be destroyed while it runs. After this, result can be read without a race.
    worker->wait();
    return result;
}

void TextReplacePages::ShowStart(TEncoding encoding, std::uint64_t size, std::uint64_t position)
{
    SetEmbossedText(UnicodeLabel1, EncodingName(encoding));
    barShift_ = 0;
    // Halves the scale until the size fits an int. For 5,000,000,000 bytes one shift gives
    // 2,500,000,000, still above 2,147,483,647; the second gives 1,250,000,000, so barShift_ is 2.
    // The lower bound 1 then becomes 0, while an unshifted file keeps 1.
    while ((size >> barShift_) > static_cast<std::uint64_t>(INT_MAX))
        ++barShift_;
    P->setRange(static_cast<int>(1ULL >> barShift_), static_cast<int>(size >> barShift_));
    ShowPosition(position);
}

void TextReplacePages::ShowDropped(std::uint64_t dropped)
{
    SetEmbossedText(WyCharLabel, QString::number(dropped));
}

void TextReplacePages::ShowPosition(std::uint64_t position)
{
    // Needs the shift from ShowStart, so that value and range share one scale: with a shift of 2,
    // position 2,500,000,000 becomes 625,000,000 of 1,250,000,000, or 50%.
    P->setValue(static_cast<int>(position >> barShift_));
}

} // namespace zobu
