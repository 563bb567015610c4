/*
 * Lets the user edit the list of background music, with the list box itself as the working copy.
 * Each button reads the paths back through List, changes them with the music list functions and
 * shows the result through ShowList. CfgData keeps the old list until BitBtn3Click stores the new
 * one, writes the file and closes the dialog. Adding, deleting and restoring work on the folder
 * straight away, so they don't wait for that last step.
 */
#include "media/forms/TMusicSetForm.h"

#include "media/core/MusicList.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/InstallPictures.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/PanelWidgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zobu {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

} // namespace

// The record is copied, so the caller's own stays untouched while the dialog is open. An empty
// shippedDir falls back to installDir, for a setup where both are one folder.
TMusicSetForm::TMusicSetForm(QWidget* owner, const std::filesystem::path& installDir, const TCfgData& cfg,
                             const std::filesystem::path& shippedDir)
    : QDialog(owner), CfgData(cfg), InstallDir(installDir), ShippedDir(shippedDir.empty() ? installDir : shippedDir)
{
    setObjectName("MusicSetForm");
    setWindowTitle(Utf8("设定播放音乐信息"));
    // With CustomizeWindowHint Qt shows just the title bar parts named here, so the window has no
    // close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint);
    setFixedSize(636, 410);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(16, 16, 48, 48);
    Image1->setScaledContents(true);
    Image1->setPixmap(InstallPicture(ShippedDir, "Emblem.bmp"));
    MakeEmbossedText(this, "Label7", "Label1", Utf8("注意事项："), QRect(80, 12, 200, 18));
    MakeEmbossedText(this, "Label8", "Label2", Utf8("1. 本系统只支持Midi音乐文件；"), QRect(100, 34, 520, 18));
    MakeEmbossedText(this, "Label9", "Label3", Utf8("2. 本系统只允许设定最多9首和最少1首自定义音乐；"),
                     QRect(100, 54, 520, 18));
    MakeEmbossedText(this, "Label11", "Label6",
                     Utf8("3. 为了系统稳定性，系统将把选定音乐复制到系统文件夹下的Background文件夹下；当　 "
                          "删除音乐信息的同时，也将删除该音乐文件。"),
                     QRect(100, 74, 520, 36));
    MakeEmbossedText(this, "Label12", "Label5", Utf8("背景音乐信息："), QRect(16, 118, 200, 18));
    MusicListBox = new QListWidget(this);
    MusicListBox->setObjectName("MusicListBox");
    MusicListBox->setGeometry(16, 140, 604, 210);
    BitBtn1 = MakeButton(this, "BitBtn1", "添加音乐", QRect(40, 366, 120, 27));
    BitBtn2 = MakeButton(this, "BitBtn2", "删除选定音乐", QRect(180, 366, 120, 27));
    BitBtn4 = MakeButton(this, "BitBtn4", "恢复系统默认音乐", QRect(320, 366, 140, 27));
    BitBtn3 = MakeButton(this, "BitBtn3", " 返　回", QRect(480, 366, 120, 27));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise set off an add or a
    // delete by accident.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TMusicSetForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TMusicSetForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TMusicSetForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TMusicSetForm::BitBtn4Click);
}

void TMusicSetForm::showEvent(QShowEvent* event)
{
    // The list is filled at each show, from CfgData, so edits not yet stored there are not carried
    // over to a new show.
    QDialog::showEvent(event);
    FormShow();
}

void TMusicSetForm::FormShow()
{
    ShowList(MusicOf(CfgData));
}

void TMusicSetForm::closeEvent(QCloseEvent* event)
{
    // closing_ is set in BitBtn3Click alone; until then a close request from the window system is
    // turned down.
    if (closing_)
        event->accept();
    else
        event->ignore();
}

// QDialog calls this for Esc. The empty body keeps the dialog open, so the check for an empty list
// can't be bypassed that way.
void TMusicSetForm::reject() {}

void TMusicSetForm::ShowList(const std::vector<std::filesystem::path>& list)
{
    MusicListBox->clear();
    for (const auto& path : list)
        MusicListBox->addItem(QString::fromStdString(path.string()));
}

// The row order is the list order, and the text of a row is its full path. Rows must therefore
// hold nothing but the path, or the stored list would be wrong.
std::vector<std::filesystem::path> TMusicSetForm::List() const
{
    std::vector<std::filesystem::path> list;
    for (int i = 0; i < MusicListBox->count(); ++i)
        list.emplace_back(MusicListBox->item(i)->text().toStdString());
    return list;
}

void TMusicSetForm::BitBtn1Click()
{
    const QStringList files =
        ChooseFiles(this, Utf8("请选择好Mid音乐文件后按打开......"), Utf8("Midi  音乐文件   [  *.Mid  ] (*.mid *.MID *.Mid)"),
                    true);
    // Nothing was chosen, for instance because the file dialog was cancelled.
    if (files.isEmpty())
        return;
    std::vector<std::filesystem::path> chosen;
    for (const QString& f : files)
        chosen.emplace_back(f.toStdString());
    auto list = List();
    const auto refused = AddMusic(InstallDir, list, chosen);
    // Shown before the warning, so the accepted pieces are already in the list when the refused
    // ones are named.
    ShowList(list);
    if (!refused.empty()) {
        QStringList lines{Utf8("下列文件不是可以播放的Midi音乐文件，没有添加：")};
        for (const auto& file : refused)
            lines << QString::fromStdString(file.string());
        ShowMessage(this, MsgKind::Warning, lines.join('\n'));
    }
}

void TMusicSetForm::BitBtn2Click()
{
    if (MusicListBox->count() == 0)
        return;
    // currentRow is -1 when no row is selected, and the cast to size_t below would turn that into
    // a huge index. The first row is taken instead.
    if (MusicListBox->currentRow() < 0)
        MusicListBox->setCurrentRow(0);
    auto list = List();
    const int row = MusicListBox->currentRow();
    DeleteMusic(InstallDir, list, static_cast<std::size_t>(row));
    ShowList(list);
    MusicListBox->setFocus();
}

void TMusicSetForm::BitBtn4Click()
{
    auto list = List();
    RestoreDefaultMusic(ShippedDir, InstallDir, list);
    ShowList(list);
}

void TMusicSetForm::BitBtn3Click()
{
    // A list with no music is not accepted: the dialog stays open with the focus on the add
    // button.
    if (MusicListBox->count() == 0) {
        ShowMessage(this, MsgKind::Information, Utf8("ZOBU 提醒你：你至少使用1首音乐！"));
        BitBtn1->setFocus();
        return;
    }
    SetMusic(CfgData, List());
    try {
        WriteCfg(CfgData, InstallDir / "ZOBU.CFG");
    } catch (const std::exception&) {
        // A failed write does not hold the user here: the dialog still closes as accepted, and
        // CfgData carries the new list for the caller.
        ShowMessage(this, MsgKind::Error, Utf8("操作失败，请重启机器再试！"));
    }
    // Must come before accept, so that a close event arising from it is let through by closeEvent.
    closing_ = true;
    accept();
}

} // namespace zobu
