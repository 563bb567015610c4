// The main window's first show: it prepares the left column for the screen, checks
// the installation, repairs what has a backup and loads the picture and music.
#include "app/forms/TMainWForm.h"

#include "about/core/MakerContact.h"
#include "app/core/Inventory.h"
#include "media/core/DefaultMedia.h"
#include "media/core/MediaConfig.h"
#include "platform/core/Errors.h"
#include "platform/core/Picture.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <utility>

namespace zobu {
namespace {

const char* const kMaker = "云梯软件工作室";

// The maker's addresses come from the installation's Contact.txt; a damaged
// installation may have lost it too, and the message then goes without them.
QString DamagedMessage(const std::filesystem::path& installDir)
{
    QString contact;
    try {
        const MakerContact maker = ReadMakerContact(installDir);
        contact = QString::fromUtf8("主 页:  %1      提供下载……\nEmail:  %2 \n\n")
                      .arg(QString::fromStdString(maker.HomePage), QString::fromStdString(maker.Email));
    } catch (const FileError&) {
    }
    return QString::fromUtf8("目前软件的文档不齐全或已损坏，请重新安装后再行使用！\n\n%1作 者:  %2  林远舟\n\n"
                             "　　　　　　　【程序即将关闭】")
        .arg(contact, QString::fromUtf8(kMaker));
}

const char* const kMediaMissingMessage = "背景图片文件或音乐文件全部［或部分］丢失！为保障稳定\n\n"
                                         "运行，系统将恢复默认设置，请按确定后可正常使用……\n\n";

QString StoreReplacedMessage(const std::filesystem::path& aside)
{
    return QString::fromUtf8("设置文件已损坏，无法读取。系统已按默认设置重新建立设置文件，"
                             "管理员密码也已恢复为默认密码。\n\n损坏的文件已改名保留为：\n%1")
        .arg(QString::fromStdString(aside.string()));
}

} // namespace

void TMainWForm::FormShow()
{
    if (const auto aside = std::exchange(replacedStore_, std::nullopt))
        ShowMessage(this, MsgKind::Warning, StoreReplacedMessage(*aside));
    const bool tallScreen = ScreenSize().height() >= 600;
    for (QToolButton* b : SmallButtons)
        b->setVisible(tallScreen);
    SystemBtn->setVisible(!tallScreen);
    RecordBtn->setVisible(tallScreen && !PracticeOn());

    if (FirstMissingRequired(InstallDir)) {
        QApplication::beep();
        ShowMessage(this, MsgKind::Error, DamagedMessage(InstallDir));
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // Shared data is never written; its texts come with the package.
    if (!Places.shared)
        RestoreMissingTexts(InstallDir);
    ReadMediaConfig(InstallDir, Places.stateDir, CfgData);
    if (ConfiguredMediaMissing(CfgData)) {
        QApplication::beep();
        ShowMessage(this, MsgKind::Error, QString::fromUtf8(kMediaMissingMessage));
        RestoreDefaultMedia(InstallDir, Places.stateDir, CfgData);
    }
    LoadBackground();
}

void TMainWForm::LoadBackground()
{
    try {
        // Scaled once to the label's device pixels: the window keeps only the picture it
        // shows, not the decoded original beside a scaled copy.
        const qreal ratio = BGImage->devicePixelRatioF();
        QImage picture = LoadPicture(CfgPath(CfgData.BackgroundPath))
                             .scaled(BGImage->size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
        BGImage->setPixmap(QPixmap::fromImage(std::move(picture)));
    } catch (const FileError& e) {
        // An unreadable picture leaves the plain background; the installation check
        // has already made sure the file exists.
        BGImage->clear();
        ShowMessage(this, MsgKind::Error, QString::fromUtf8(e.what()));
    }
}

} // namespace zobu
