#pragma once
// The main window: mode column, lesson panel, practice pages, test notice and
// settings panel, and the state the pages share.
#include "admin/core/SysSetting.h"
#include "media/core/CfgFile.h"
#include "platform/core/StatePlaces.h"
#include "practice/core/PracticeSession.h"
#include "wubi/forms/DrillHost.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace zobu {

class ChinesePage;
class MadeText;
class OwnTextLesson;
class PageControl;
class PracticeRecording;
class PracticePage;
class SetupPanel;
class ShadowLabel;
class SoundControls;
class TestNotice;

inline const char* const kMainCaption = "云梯录入教程（ZOBU2005） Ver:1.517 正式版";
inline const char* const kLoadingTitle = "正在装入系统...";
inline const char* const kRunningTitle = "云梯录入教程（ZOBU2005）";

class TMainWForm : public QWidget, public DrillHost {
    Q_OBJECT
public:
    // Runs the creation steps: settings, size and position, gradients.
    explicit TMainWForm(const std::filesystem::path& installDir, QWidget* parent = nullptr);
    // The same with the places of a shared installation.
    explicit TMainWForm(const StatePlaces& places, QWidget* parent = nullptr);

    // State shared by the pages.
    std::filesystem::path InstallDir; // the shipped data (Places.dataDir)
    StatePlaces Places;               // where the settings, media and replaced texts live
    TSysSetting SysSetting;
    bool Busy = false;
    bool UninstallOnClose = false;
    bool KeySoundOn = false;
    bool MusicOn = false;
    TCfgData CfgData; // the picture and music list, read when the window is first shown

    // The running practice: its text, lines, countdown and statistics. The pages
    // type into it; the learner's record listens to it.
    PracticeSession Session;
    ShadowLabel* CountdownLabels = nullptr;

    // Practice pages register here; StartLesson shows them and the end action asks
    // them for their lines.
    void SetPracticePage(QWidget* tabSheet, PracticePage* page);
    PracticePage* PageOf(QWidget* tabSheet) const;
    // A lesson kind that makes its own text registers it here.
    void SetMadeText(int kind, MadeText* text);
    // Puts the window into practice mode and shows the page of a lesson kind.
    void StartLesson(int kind);
    // True from StartLesson until the end action begins.
    bool PracticeOn() const { return Session.On(); }

    // PracticeHost
    const TSysSetting& Settings() const override { return SysSetting; }
    const std::filesystem::path& Install() const override { return InstallDir; }
    std::filesystem::path LessonText(const std::string& lessonFile) const override;
    QWidget* MessageParent() override { return this; }
    bool PumpEvents() override;
    void PracticeKeySound() override;
    void LockLessonColumn() override;
    void EndPractice(int endTag) override { BitBtn14Click(endTag); }
    MadeText* LessonMadeText() override { return runningMadeText_; }
    // DrillHost
    void DrillKeySound() override;
    void DrillErrorSound() override;
    void StartDrillSounds() override;
    PracticeRecording& Recorder() override { return *Recording; }

    // Back to idle after a lesson whose page could not be set up: no practice
    // state of this or an earlier lesson stays behind.
    void AbandonLesson() override;
    // Starts the countdown of a page from the practice length and shows the
    // remaining time on the page's labels. A stored length below 1 second runs 60.
    void StartCountdown(ShadowLabel* labels) override;
    // The key sound of a keystroke, when it is on.
    std::function<void()> PlayKeySound;

    // Sets or clears Busy and greys or enables the close commands with it.
    void SetBusy(bool busy);
    void SetCloseEnabled(bool on);
    bool CloseEnabled() const { return closeEnabled_; }
    void ShowLessonButtons(int mode, int top);
    // Brings the window to the front for a second start: restore, maximise, raise.
    void ActivateFromOtherInstance();
    // The running executable (shortcuts and the uninstall name it).
    std::filesystem::path ProgramFile() const;
    // Brings the desktop's shortcuts in line with the switches.
    void ApplyShortcuts(const TSysSetting& settings);
    // "  开始卸载  ZOBU2005": password, confirmation, the question whether the learner's
    // record goes too, then the shortcuts and icon, the input method, the installation's
    // files and settings; a message says what was removed and the window closes.
    void DeleteBtnClick();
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
    OwnTextLesson* OwnTexts = nullptr; // "载文"
    QMenu* PopupMenu1 = nullptr;
    QMenu* SystemMenu = nullptr;
    QAction* SetupItem = nullptr;
    QAction* HelpItem = nullptr;
    QAction* AboutItem = nullptr;
    QAction* RecordItem = nullptr;
    QAction* CloseItem = nullptr;
    QToolButton* SystemBtn = nullptr;
    QToolButton* RecordBtn = nullptr; // "学习记录", idle on a tall screen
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
    void SpeedButton7Click();  // help, also HelpItem
    void SpeedButton11Click(); // the About window, also AboutItem
    void Label24Click();       // a letter to the author
    // First show: the column for the screen, the installation check, the silent
    // repairs, the picture and music configuration, the background picture.
    void FormShow();
    // Shows the picture at CfgData.BackgroundPath in BGImage.
    void LoadBackground();
    void BitBtn1Click(QWidget* sender); // the lesson buttons, also SpeedButton13Click
    void LxTimer1Timer();
    void BitBtn14Click(int senderTag);  // the end action of the three end buttons
    // F1 and the hint panel's link: the decomposition diagram of the hinted text.
    void BmLabel7Click(const ChinesePage& hints);
    // Before a lesson starts and after it ends: the sound players (key sound, music).
    std::function<void()> PrepareLessonSounds;
    std::function<void()> StopLessonSounds;
    std::function<void()> ReleaseRootDrill;
    // "学习记录": the record window over the parent given (system menu and report).
    std::function<void(QWidget* parent)> OpenRecordWindow;
    SoundControls* Sounds = nullptr; // the players and toggles in KPanel
    SetupPanel* Setup = nullptr;     // the settings panel in Panel5
    TestNotice* Notice = nullptr;    // the test notice in Panel4 and the test it runs
    PracticeRecording* Recording = nullptr; // the learner's record of every practice

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void WireDesktopIntegration();
    void BuildModeColumn();
    void BuildLessonPanel();
    void BuildPages();
    void ClearPracticeState();
    // The sound toggles of a practice, or in their place the record button when idle.
    void ShowSoundPanel(bool on);
    void PlaceSoundPanel();
    bool closeEnabled_ = true;
    bool shown_ = false;
    // Where a damaged settings store was moved at creation; told once, at the first show.
    std::optional<std::filesystem::path> replacedStore_;
    std::map<QWidget*, PracticePage*> pages_;
    std::map<int, MadeText*> madeTexts_;
    MadeText* runningMadeText_ = nullptr; // of the lesson StartLesson began last
};

} // namespace zobu
