#pragma once
// The settings panel Panel5 of the main window: six pages of settings and the buttons
// "预设值", "确定" and "取消". It edits the main window's settings through its controls and
// stores them only on "确定". It also hosts the music and background controls, the text
// replacement pages, the password button and the places of the desktop integration.
#include "admin/core/SysSetting.h"
#include "admin/forms/SettingsHost.h"

#include <QObject>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace zobu {

class BackgroundGroup;
class TextReplacePages;
class UpDown;

class SetupPanel : public QObject {
    Q_OBJECT
public:
    // Builds the controls into the host's panel (Panel5).
    explicit SetupPanel(SettingsHost host);

    QLabel* Image8 = nullptr;
    QTabWidget* SetupPage = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QWidget* TabSheet7 = nullptr;
    QFrame* Panel6 = nullptr;
    QLabel* Image10 = nullptr;
    QPushButton* MrBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QToolButton* CloseButton = nullptr;

    QLineEdit* LxTimeEdit = nullptr;
    QLineEdit* TestTimeEdit = nullptr;
    UpDown* LxTimeUpDown = nullptr;
    UpDown* TestTimeUpDown = nullptr;
    QCheckBox* LxMusicCheckBox = nullptr;
    QCheckBox* LxKeyMusicCheckBox = nullptr;
    QCheckBox* TestMusicCheckBox = nullptr;
    QCheckBox* AutoHelpCheckBox = nullptr;
    QCheckBox* EnglishCheckBox = nullptr;
    QCheckBox* StartMenuCheckBox = nullptr;
    QCheckBox* ProgramsCheckBox = nullptr;
    QCheckBox* DesktopCheckBox = nullptr;
    QCheckBox* QuickCheckBox = nullptr;
    QComboBox* MrBox = nullptr;
    QPushButton* BitBtn44 = nullptr; // the music list
    QPushButton* InstallImeBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    TextReplacePages* Texts = nullptr;
    BackgroundGroup* Background = nullptr;

    // Desktop integration plugs in here: the two buttons call these while they are set,
    // and "确定" calls CreateShortcuts with the saved settings.
    std::function<void()> InstallImeBtnClick;
    std::function<void()> DeleteBtnClick;
    std::function<void(const TSysSetting&)> CreateShortcuts;

    void SpeedButton9Click(); // opens the panel
    void OkBtnClick();
    void CancelBtnClick();
    void MrBtnClick();
    // Greys the time fields that the machine-wide layer fixes for this login.
    void LockMachineTimes();
    void LxTimeEditExit();
    void TestTimeEditExit();
    void BitBtn36Click(); // the administrator password
    void BitBtn44Click(); // the music list
    // Enables or disables every control a conversion must not disturb; shows the report
    // panel while disabled.
    void LockSetupPanel(bool enabled);

private:
    void BuildBasicPage();
    void BuildShortcutPage();
    void BuildImePage();
    void BuildUninstallPage();
    void BuildButtons();
    void Place();
    void Close();
    // Before the store is read or written: a store deleted or spoilt since the start is
    // made anew as a start does, keeping the administrator password the program holds.
    void RecoverStore();

    SettingsHost host_;
    QFrame* panel_;
};

} // namespace zobu
