/*
 * Places the input method's files and, when a framework is running, has it list and enable the
 * name, all in one busy-work callback; the message and the combo box then follow from what the
 * callback left in its captured variables.
 */
#include "admin/forms/InstallImeButton.h"

#include "platform/forms/BusyWork.h"
#include "platform/forms/ImeService.h"
#include "platform/forms/MessageBoxes.h"

#include <QComboBox>

namespace zobu {

void InstallImeBtnClick(QWidget* parent, const std::filesystem::path& installDir, QComboBox* mrBox,
                        const ImeInstallPlaces& places, int listTimeoutMs)
{
    const QString name = QString::fromUtf8(kShippedImeName);
    ImeInstallResult files;
    QString problem;
    // Stays true when no framework is running, so placed files alone then count as success.
    bool listed = true;
    // The table tools and the framework's reload take seconds (minutes when one hangs).
    RunWhileBusy(parent, QString::fromUtf8("正在安装松风五笔输入法，请稍候……"), [&] {
        files = InstallImeFiles(installDir, places);
        problem = QString::fromStdString(files.problem);
        if (!(files.fcitx || files.ibus) || !ImeService::Running())
            return;
        // A running framework must list it now, and switch to it when asked.
        if (!ImeService::ReloadAndFind({name}, listTimeoutMs)) {
            listed = false;
            // Appended, so that a problem from the file step still comes first in the message.
            problem += QString::fromUtf8("输入法框架没有列出松风五笔；");
        } else if (!ImeService::Enable(name)) {
            listed = false;
            problem += QString::fromUtf8("无法把松风五笔加入输入法列表；");
        }
    });
    if ((files.fcitx || files.ibus) && listed)
        ShowMessage(parent, MsgKind::Information, QString::fromUtf8("松风五笔安装完成！"));
    else
        ShowMessage(parent, MsgKind::Error, QString::fromUtf8("松风五笔安装失败！\n") + problem);
    // Done after a failure too; the lookup keeps a second click from adding the name twice.
    if (mrBox->findText(name) < 0)
        mrBox->addItem(name);
    mrBox->setCurrentText(name);
}

} // namespace zobu
