#pragma once
// The test window: a full-screen, borderless exam of six lines of 60 bytes from the
// test text, counted down from the set time. It cannot be closed before the time is
// up; at time-out it counts the last page, turns bytes into characters and closes.
#include "media/core/CfgFile.h"
#include "media/forms/PracticeSounds.h"
#include "practice/core/PracticeSession.h"

#include <QDialog>
#include <QPixmap>
#include <QStringList>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace zobu {

class ImeHold;
class KeyboardGrab;
class LineFlow;
class LinePicture;
class MediaPlayer;
class PageControl;
class PracticeEdit;
class ShadowLabel;

// What the notice hands to the test window before it is shown.
struct TestSettings {
    std::filesystem::path InstallDir;
    std::filesystem::path TestText; // InstallDir/Test.Dat when empty
    std::int32_t TestTime = 0; // seconds as stored; 0 or less runs one minute
    bool TestMusicKey = false; // music and key sound allowed
    QString ImeName;           // the input method chosen on the notice
    TCfgData CfgData;          // the picture and music list of the main window
    QPixmap Strip;             // the main window's strip picture
};

class TTestForm : public QDialog {
    Q_OBJECT
public:
    explicit TTestForm(QWidget* parent = nullptr);
    ~TTestForm() override;

    // Takes the settings, opens the test text at a random place and starts the sounds the
    // settings allow. Throws FileError when the test text cannot be opened.
    void SetUp(const TestSettings& settings);
    // After SetUp: the sounds that could not be played and were left out, for the user to
    // read before the test runs; empty when all went well.
    const QString& SoundProblems() const { return soundProblems_; }

    // After the window has closed: the figures in characters, the time used, and
    // what went wrong on the way (a page that could not be laid out), for the user to read.
    const TLxStat& Result() const { return session_.Stat(); }
    std::uint32_t TimeUsed() const { return session_.Elapsed(); }
    const QStringList& Problems() const { return problems_; }
    bool Finished() const { return session_.Ended(); }

    // State.
    bool KeySoundEnabled = false;
    bool MusicEnabled = false;
    bool KeySoundOn = false;
    bool MusicOn = false;
    QString ImeName;
    // The test's text, lines, clock and figures.
    const PracticeSession& Session() const { return session_; }

    // Controls, by their names.
    QLabel* Image1111 = nullptr;
    ShadowLabel* Label1 = nullptr;       // title, Label4 under it
    ShadowLabel* Label2 = nullptr;       // credit line, Label3 under it
    PageControl* TestPageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QLabel* Image7 = nullptr;
    ShadowLabel* TestLabel7 = nullptr;   // "剩余测试时间：", TestLabel25 under it
    ShadowLabel* TestLabel8 = nullptr;   // remaining time, TestLabel82 under it
    ShadowLabel* testChLabel = nullptr;  // "随机测试", testChLabel2 under it
    ShadowLabel* TestCLabel = nullptr;   // total time, TestCLabel2 under it
    std::array<LinePicture*, 6> TestChinaImages{};
    std::array<PracticeEdit*, 6> TestEdits{}; // TestEdit4..9
    QMenu* TestPopupMenu1 = nullptr;
    QPushButton* TestBitBtn17 = nullptr;
    QPushButton* TestBitBtn18 = nullptr;
    QFrame* TestKPanel = nullptr;
    QToolButton* TestMusicBtn = nullptr;
    QToolButton* TestKeyMBtn = nullptr;
    MediaPlayer* TestKeyMediaPlayer = nullptr;
    MediaPlayer* TestMusicMediaPlayer = nullptr;
    QTimer* TestTimer = nullptr;

    // Handlers.
    void TabSheet1Show();
    void LayOutPage();
    void TestEdit4Change(PracticeEdit* edit);
    void TestEdit4Enter(PracticeEdit* edit);
    bool TestEdit4KeyDown(PracticeEdit* edit, QKeyEvent* event);
    void TestBitBtn17Click();
    void TestBitBtn18Click();
    void TestTimerTimer();
    void TestMusicBtnClick();
    void TestKeyMBtnClick();
    void TestMusicMediaPlayerNotify();
    bool FormCloseQuery();
    void FormClose();
    void Image1111Click();

    // The number of seconds the window runs before it ends itself.
    std::uint32_t TotalSecs() const { return session_.Total(); }
    std::uint32_t RemainSecs() const { return session_.Remain(); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Esc and every other way a dialog ends go through the close rule.
    void done(int result) override;

private:
    PracticeEdit* EditOfTag(int tag) const { return TestEdits[static_cast<std::size_t>(tag - 4)]; }
    void PlaceControls();
    void StartSounds();
    // The key sound of one key, typed or taken by the input method.
    void PlayKeySound();
    void EndEarly(const QString& why);
    void GiveBack();

    std::filesystem::path installDir_;
    TCfgData cfg_;
    PracticeSession session_;
    std::unique_ptr<LineFlow> flow_;
    QTimer* endTimer_ = nullptr; // ends the test at time-out; nothing stops it
    KeyboardGrab* grab_ = nullptr;
    std::unique_ptr<ImeHold> ime_;
    QStringList problems_;
    QString soundProblems_;
    PracticeMusic music_;
    bool shown_ = false;
};

} // namespace zobu
