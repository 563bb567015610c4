#pragma once
// The main window: mode column, lesson panel, practice pages, test notice and
// settings panel, and the state the pages share.
#include "admin/core/SysSetting.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace zobu {

class PageControl;
class ShadowLabel;

inline const char* const kMainCaption = "云梯录入教程（ZOBU2005） Ver:1.517 正式版";
inline const char* const kLoadingTitle = "正在装入系统...";
inline const char* const kRunningTitle = "云梯录入教程（ZOBU2005）";

class TMainWForm : public QWidget {
    Q_OBJECT
public:
    // Runs the creation steps: settings, size and position, gradients.
    explicit TMainWForm(const std::filesystem::path& installDir, QWidget* parent = nullptr);

    // State shared by the pages.
    std::filesystem::path InstallDir;
    TSysSetting SysSetting;
    bool Busy = false;
    bool UninstallOnClose = false;
    bool KeySoundOn = false;
    bool MusicOn = false;

    // Sets or clears Busy and greys or enables the close commands with it.
    void SetBusy(bool busy);
    void SetCloseEnabled(bool on);
    bool CloseEnabled() const { return closeEnabled_; }
    void ShowLessonButtons(int mode, int top);
    // Brings the window to the front for a second start: restore, maximise, raise.
    void ActivateFromOtherInstance();
    // Run when the window closes with UninstallOnClose set.
    std::function<void()> WriteSelfDeleteScript;

    // Controls, by their names.
    QLabel* BGImage = nullptr;
    QFrame* FPanel = nullptr;
    QFrame* Panel7 = nullptr;
    QLabel* Image6 = nullptr;
    QToolButton* CloseFBtn = nullptr;
    QFrame* MPanel = nullptr;
    QFrame* Bevel1 = nullptr;
    ShadowLabel* AuthorLabel = nullptr; // Label24 over its shadow Label1
    QFrame* KPanel = nullptr;
    QFrame* Panel4 = nullptr;
    QLabel* Image9 = nullptr;
    PageControl* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* KjTabSheet = nullptr;
    QWidget* BhTabSheet = nullptr;
    QWidget* JmTabSheet = nullptr;
    QFrame* Panel5 = nullptr;
    QTimer* LxTimer1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* SystemMenu = nullptr;
    QAction* SetupItem = nullptr;
    QAction* HelpItem = nullptr;
    QAction* AboutItem = nullptr;
    QAction* CloseItem = nullptr;
    QToolButton* SystemBtn = nullptr;
    std::vector<QToolButton*> ModeButtons;       // SpeedButton1..5
    std::vector<QToolButton*> SmallButtons;      // SpeedButton9, 7, 11, 12
    std::vector<QWidget*> LessonButtons[5];      // by mode 1..4, in display order

    // Handlers.
    void SpeedButton1Click(QToolButton* sender);
    void CloseFBtnClick();
    void SpeedButton12Click();
    void SystemBtnClick();
    void PageControl1Resize();
    void SpeedButton5Click();
    void SpeedButton9Click();
    void SpeedButton7Click();
    void SpeedButton11Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void BuildModeColumn();
    void BuildLessonPanel();
    void BuildPages();
    bool closeEnabled_ = true;
};

} // namespace zobu
