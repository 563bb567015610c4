/*
 * Builds the group box for the background picture and runs its three buttons. Choosing only puts a
 * path into the edit; confirming hands that path to ChangeBackground, and restoring calls
 * RestoreDefaultBackground without looking at the edit. Both results go through Report and then
 * ShowsNewPicture, which decides whether the host loads the picture again.
 */
#include "media/forms/BackgroundGroup.h"

#include "media/core/CfgFile.h"
#include "media/core/BackgroundPicture.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/PanelWidgets.h"

#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>

namespace zobu {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Every picture type the loader reads: JPEG through libjpeg and what Qt's plug-ins read.
QString PictureFilter()
{
    QStringList patterns{"*.jpg", "*.jpeg", "*.JPG", "*.JPEG"};
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString f = QString::fromLatin1(format);
        // Both cases are added because name patterns can be case-sensitive: png gives *.png and
        // *.PNG.
        patterns << "*." + f << "*." + f.toUpper();
    }
    // Qt may report jpg and jpeg as well, which would repeat the patterns set at the start.
    patterns.removeDuplicates();
    return Utf8("所有图片 (%1);;所有文档 (*)").arg(patterns.join(' '));
}

// What the user is told about a change that did not go through as planned.
void Report(QWidget* owner, TBackgroundResult result)
{
    switch (result) {
    case TBackgroundResult::Refused:
        ShowMessage(owner, MsgKind::Information, Utf8("该文件名不能用作背景图片的文件名，请改名后再选择！"));
        break;
    case TBackgroundResult::CopyFailed:
    // Shares the text of a failed copy, although here the record in memory already names the new
    // picture.
    case TBackgroundResult::CfgNotWritten:
        ShowMessage(owner, MsgKind::Error, Utf8("操作失败，请重启机器再试！"));
        break;
    case TBackgroundResult::Unchanged:
    case TBackgroundResult::Changed:
        break;
    }
}

bool ShowsNewPicture(TBackgroundResult result)
{
    // CfgNotWritten counts as well, because UsePicture sets the record before it tries to write
    // the file.
    return result == TBackgroundResult::Changed || result == TBackgroundResult::CfgNotWritten;
}

} // namespace

// The page becomes the QObject parent and so deletes this object along with itself.
BackgroundGroup::BackgroundGroup(BackgroundHost host, QWidget& page, QRect geometry)
    : QObject(&page), host_(std::move(host))
{
    GroupBox9 = MakeGroup(&page, "GroupBox9", "   背　景   ", geometry);
    MakeEmbossedText(GroupBox9, "Label161", "Label163", Utf8("待更换文件名："), QRect(10, 28, 96, 18));
    BGPEdit = new QLineEdit(GroupBox9);
    BGPEdit->setObjectName("BGPEdit");
    BGPEdit->setReadOnly(true);
    BGPEdit->setStyleSheet("background: #fffbe6");
    // The width leaves 10 pixels free on the right: a group 468 wide gives an edit of 354, ending
    // at 458.
    BGPEdit->setGeometry(104, 24, geometry.width() - 114, 21);
    BitBtn45 = MakeButton(GroupBox9, "BitBtn45", "选择图片文件", QRect(30, 66, 120, 27));
    BitBtn46 = MakeButton(GroupBox9, "BitBtn46", "更改确认", QRect(184, 66, 120, 27));
    BitBtn47 = MakeButton(GroupBox9, "BitBtn47", "恢复为默认背景", QRect(338, 66, 120, 27));
    connect(BitBtn45, &QPushButton::clicked, this, &BackgroundGroup::BitBtn45Click);
    connect(BitBtn46, &QPushButton::clicked, this, &BackgroundGroup::BitBtn46Click);
    connect(BitBtn47, &QPushButton::clicked, this, &BackgroundGroup::BitBtn47Click);
}

void BackgroundGroup::ClearFileEdit()
{
    BGPEdit->clear();
}

void BackgroundGroup::BitBtn45Click()
{
    const QStringList files = ChooseFiles(&host_.window, Utf8("请选择好待更改的图片，按【打开】按钮……"), PictureFilter());
    // An empty list leaves the earlier choice standing, and of several files the first is taken.
    if (!files.isEmpty())
        BGPEdit->setText(files.front());
}

void BackgroundGroup::BitBtn46Click()
{
    // The user cannot type into the edit, so empty text means that no picture has been picked.
    if (BGPEdit->text().isEmpty()) {
        ShowMessage(&host_.window, MsgKind::Information, Utf8("请先选择好背景图片！"));
        return;
    }
    const TBackgroundResult result =
        ChangeBackground(host_.stateDir, host_.cfgData, std::filesystem::path(BGPEdit->text().toStdString()));
    Report(&host_.window, result);
    if (ShowsNewPicture(result))
        host_.loadBackground();
}

void BackgroundGroup::BitBtn47Click()
{
    // The shipped picture is read from installDir, while the copy and ZOBU.CFG go to stateDir.
    const TBackgroundResult result = RestoreDefaultBackground(host_.installDir, host_.stateDir, host_.cfgData);
    Report(&host_.window, result);
    if (ShowsNewPicture(result))
        host_.loadBackground();
}

} // namespace zobu
