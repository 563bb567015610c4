// The two dialogs the settings panel opens: the password change and the music list.
#include "admin/forms/SetupPanel.h"

#include "admin/forms/MachineLayer.h"
#include "admin/forms/TChangPassForm.h"
#include "media/core/CfgFile.h"
#include "media/forms/TMusicSetForm.h"
#include "platform/forms/MessageBoxes.h"

#include <QFrame>

namespace zobu {

void SetupPanel::BitBtn36Click()
{
    if (!MayChangeMachinePassword(&host_.window, host_.places))
        return;
    TChangPassForm form(&host_.window);
    form.setWindowIcon(host_.window.windowIcon());
    form.PasswordHash = host_.settings.PassWord;
    form.exec();
    if (!form.Confirmed)
        return;
    // Where the machine-wide layer exists the password lives there, out of a login's reach.
    if (!SaveMachinePassword(&host_.window, host_.places, form.PasswordHash))
        return;
    host_.settings.PassWord = form.PasswordHash;
    RecoverStore();
    SaveSettings(host_.places.SettingsStore(), host_.settings);
    ShowMessage(&host_.window, MsgKind::Information, QString::fromUtf8("管理员口令已经成功更改！"));
}

void SetupPanel::BitBtn44Click()
{
    TMusicSetForm form(&host_.window, host_.places.stateDir, host_.cfgData, host_.installDir);
    form.setWindowIcon(host_.window.windowIcon());
    form.move(host_.panel.mapToGlobal(QPoint(2, 20)));
    form.exec();
    host_.cfgData = form.CfgData;
}

} // namespace zobu
