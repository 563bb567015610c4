// The main window's part in desktop integration: shortcuts, installing the shipped
// input method and the uninstall.
#include "app/forms/TMainWForm.h"

#include "admin/core/SelfDeleteScript.h"
#include "admin/core/Shortcuts.h"
#include "admin/core/Uninstall.h"
#include "admin/forms/CheckAdmin.h"
#include "admin/forms/ImeRemovalStep.h"
#include "admin/forms/InstallImeButton.h"
#include "admin/forms/SetupPanel.h"
#include "media/core/CfgPaths.h"
#include "platform/forms/MessageBoxes.h"
#include "progress/core/ProgressRecord.h"
#include "progress/core/RecordFile.h"
#include "progress/forms/PracticeRecording.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>

namespace zobu {

// Serves the setup panel and also the uninstall, which passes all four switches off.
void TMainWForm::ApplyShortcuts(const TSysSetting& settings)
{
    // A package brings its own menu entry: the program adds none beside it.
    TSysSetting s = settings;
    // Only the copy is changed; the caller's settings keep their values.
    if (Places.packaged)
        s.Programs = s.StartMenu = false;
    CreateShortcuts(s, ProgramFile(), InstallDir / "Emblem.bmp", UserShortcutPlaces(), GnomeFavourites());
}

void TMainWForm::WireDesktopIntegration()
{
    Setup->CreateShortcuts = [this](const TSysSetting& s) { ApplyShortcuts(s); };
    Setup->InstallImeBtnClick = [this] { zobu::InstallImeBtnClick(this, InstallDir, Setup->MrBox); };
    Setup->DeleteBtnClick = [this] { DeleteBtnClick(); };
    // The script is started detached, so that it can go on running after the program has exited.
    WriteSelfDeleteScript = [this] {
        const auto script = WriteSelfDeleteScriptFile(ProgramFile());
        QProcess::startDetached(QStringLiteral("/bin/sh"), {QString::fromStdString(script.string())});
    };
}

// Asks first and deletes afterwards: the shared check, the password and the confirmation can each
// end the handler with nothing deleted. Past the confirmation the uninstall runs through to
// close(), and its steps collect their outcomes in report, from which the final message is built.
void TMainWForm::DeleteBtnClick()
{
    // A shared installation belongs to the machine (a package): its files are not this login's
    // to delete.
    if (Places.shared) {
        ShowMessage(this, MsgKind::Information,
                    QString::fromUtf8("本程序是为本机所有用户安装的，请用软件包管理器卸载，例如：\n"
                                      "sudo apt remove zobu2005\n\n"
                                      "你自己的设置和学习记录保存在 %1 和 %2。")
                        .arg(QString::fromStdString(Places.configDir.string()),
                             QString::fromStdString(Places.stateDir.string())));
        return;
    }
    if (!CheckAdmin(this, SysSetting.PassWord, QString::fromUtf8("你没有删除系统")))
        return;
    QApplication::beep();
    if (!AskYesNo(this, MsgKind::Warning, QString::fromUtf8("请注意该操作将完全删除ZOBU2005,确认吗？")))
        return;
    UninstallReport report;
    report.installDir = InstallDir;
    report.recordFile = ProgressRecord::DefaultFile();
    std::error_code ec;
    // With the error code, exists() answers false on a failure instead of throwing; the record
    // question is then left out and report.record keeps its initial value.
    if (std::filesystem::exists(report.recordFile, ec)) {
        const bool drop = AskYesNo(
            this, MsgKind::Warning,
            QString::fromUtf8("是否同时删除学习记录？\n学习记录里有你每次练习、字根练习和测试的成绩：\n%1")
                .arg(QString::fromStdString(report.recordFile.string())));
        if (drop) {
            // The recording must let go before its files are deleted, so the order of these two
            // calls matters.
            Recording->Release();
            DeleteRecordFiles(report.recordFile);
        }
        // A No to this question only keeps the record; the uninstall itself goes on.
        report.record = drop ? UninstallReport::Record::Deleted : UninstallReport::Record::Kept;
    }

    // The shortcuts are handled by the same path that sets them up, now with every switch off.
    SysSetting.Desktop = SysSetting.QuickLaunch = SysSetting.StartMenu = SysSetting.Programs = false;
    ApplyShortcuts(SysSetting);
    report.icon = RemoveShortcutIcon(UserShortcutPlaces());
    RemoveShippedIme(report);
    std::vector<std::filesystem::path> copies;
    if (!CfgData.BackgroundPath.empty())
        copies.push_back(CfgEntryPath(CfgData.BackgroundPath));
    // The count comes from the configuration, so the index is also held below MaxMusic, the limit
    // for the Music array.
    for (int i = 0; i < CfgData.MusicCount && i < MaxMusic; ++i)
        copies.push_back(CfgEntryPath(CfgData.Music[static_cast<std::size_t>(i)]));
    report.install = DeleteInstallationFiles(InstallDir, ProgramFile(), copies);

    SetBusy(false);
    // Set before close(), so that the flag already stands when the window handles its closing.
    UninstallOnClose = true;
    ShowMessage(this, MsgKind::Information, QString::fromStdString(UninstallMessage(report)));
    close();
}

} // namespace zobu
