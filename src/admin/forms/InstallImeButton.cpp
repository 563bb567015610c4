#include "admin/forms/InstallImeButton.h"

#include "platform/forms/ImeService.h"
#include "platform/forms/MessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>

namespace zobu {

void InstallImeBtnClick(QWidget* parent, const std::filesystem::path& installDir, QComboBox* mrBox,
                        const ImeInstallPlaces& places, int listTimeoutMs)
{
    const QString name = QString::fromUtf8(kShippedImeName);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ImeInstallResult files = InstallImeFiles(installDir, places);
    QString problem = QString::fromStdString(files.problem);
    bool listed = true;
    if (files.fcitx || files.ibus) {
        // A running framework must list it now, and switch to it when asked.
        const bool frameworkRuns = !ImeService::InputMethods().isEmpty();
        if (frameworkRuns && !ImeService::ReloadAndFind({name}, listTimeoutMs)) {
            listed = false;
            problem += QString::fromUtf8("输入法框架没有列出松风五笔；");
        } else if (frameworkRuns && !ImeService::Enable(name)) {
            listed = false;
            problem += QString::fromUtf8("无法把松风五笔加入输入法列表；");
        }
    }
    QApplication::restoreOverrideCursor();
    if ((files.fcitx || files.ibus) && listed)
        ShowMessage(parent, MsgKind::Information, QString::fromUtf8("松风五笔安装完成！"));
    else
        ShowMessage(parent, MsgKind::Error, QString::fromUtf8("松风五笔安装失败！\n") + problem);
    if (mrBox->findText(name) < 0)
        mrBox->addItem(name);
    mrBox->setCurrentText(name);
}

} // namespace zobu
