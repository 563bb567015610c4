// The two dialogs the settings panel opens: the password change and the music list.
#include "admin/forms/SetupPanel.h"

#include "admin/forms/MachineLayer.h"
#include "admin/forms/TChangPassForm.h"
#include "app/forms/TMainWForm.h"
#include "media/forms/TMusicSetForm.h"
#include "platform/forms/MessageBoxes.h"

#include <QFrame>

namespace zobu {

void SetupPanel::BitBtn36Click()
{
    if (!MayChangeMachinePassword(&main_, main_.Places))
        return;
    TChangPassForm form(&main_);
    form.setWindowIcon(main_.windowIcon());
    form.PasswordHash = main_.SysSetting.PassWord;
    form.exec();
    if (!form.Confirmed)
        return;
    // Where the machine-wide layer exists the password lives there, out of a login's reach.
    if (!SaveMachinePassword(&main_, main_.Places, form.PasswordHash))
        return;
    main_.SysSetting.PassWord = form.PasswordHash;
    RecoverStore();
    SaveSettings(main_.Places.SettingsStore(), main_.SysSetting);
    ShowMessage(&main_, MsgKind::Information, QString::fromUtf8("管理员口令已经成功更改！"));
}

void SetupPanel::BitBtn44Click()
{
    TMusicSetForm form(&main_, main_.Places.stateDir, main_.CfgData, main_.InstallDir);
    form.setWindowIcon(main_.windowIcon());
    form.move(main_.Panel5->mapToGlobal(QPoint(2, 20)));
    form.exec();
    main_.CfgData = form.CfgData;
}

} // namespace zobu
