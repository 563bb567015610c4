#pragma once
// What the four root-drill pages share: the strip, the time captions, the input edit
// between its two decoys, the root keyboard with its key-frame overlay and the two
// buttons; opening the key positions and the error sound when a page opens, the
// countdown, and the red frame around the hinted key.
#include "platform/core/ReadOnlyFile.h"
#include "practice/core/KeyboardOverlay.h"
#include "practice/forms/PracticePage.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>

#include <filesystem>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace zobu {

class DrillEdit;
class ShadowLabel;
class DrillHost;
class PracticeSession;

// Object names of a page's shared controls, each text with its shadow copy.
struct DrillFrameNames {
    const char* strip;
    const char* timeCaption[2];
    const char* remainTime[2];
    const char* title[2];
    const char* titleText;
    const char* totalTime[2];
    const char* edit;
    const char* decoys[2];
    const char* keyPanel;
    const char* keyboard;
    const char* overlay;
    const char* next;
    const char* end;
};

inline constexpr QSize kRootKeyboardSize{604, 197};
// The colour of the root keyboard picture shown transparent.
inline constexpr QRgb kRootKeyboardBackground = 0xFFD0CFC0;

// The root keyboard picture of an installation, read on its first use and kept: the
// four root drills share it, and a learner who never opens one never holds it.
class RootKeyboardPicture {
public:
    explicit RootKeyboardPicture(std::filesystem::path installDir) : installDir_(std::move(installDir)) {}
    const QImage& Get() const;
    bool Loaded() const { return !image_.isNull(); }

private:
    std::filesystem::path installDir_;
    mutable QImage image_;
};

class RootDrillFrame : public QObject, public PracticePage {
    Q_OBJECT
public:
    RootDrillFrame(DrillHost& host, PracticeSession& session, QWidget* page, const DrillFrameNames& names);

    // PracticePage: the drills keep no lines; they count answers, and their title is
    // the caption of their report.
    std::vector<LineCounts> MarkAllLines() override { return {}; }
    void SetLessonCaption(const QString&) override {}
    QString LessonCaption() const override;
    void ReleaseFiles() override;
    int EndTag() const override { return 0; }
    std::optional<DrillAnswers> Answers() const override;

    QLabel* Strip = nullptr;
    ShadowLabel* TimeCaption = nullptr;
    ShadowLabel* RemainTime = nullptr;
    ShadowLabel* Title = nullptr;
    ShadowLabel* TotalTime = nullptr;
    DrillEdit* Input = nullptr;
    DrillEdit* DecoyAbove = nullptr;
    DrillEdit* DecoyBelow = nullptr;
    QFrame* KeyPanel = nullptr;
    QLabel* Keyboard = nullptr;
    QLabel* KeyFrame = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* EndButton = nullptr;

    // The root keyboard as the file holds it, and as the pages show it.
    static QImage LoadRootKeyboard(const std::filesystem::path& installDir);

protected:
    // The first steps of every page's show handler: the mode column off, the button
    // glyphs and the strip of the English page, the keyboard picture, the sound flags,
    // the key positions and the error sound. Throws when a file cannot be opened;
    // false when the practice ended while events ran.
    bool OpenPage(const QImage& keyboard);
    // Total and remaining time from the practice length, the countdown running, the
    // focus in the input edit; nothing when the practice has ended meanwhile.
    void StartTimes();
    // Counts an answer for the report (the learner's record counts its own).
    void CountAnswer(bool right);
    // Frames the key of letter (A..Y) in the overlay and shows it.
    void FrameHintKey(char letter);
    void HideKeyFrame();
    // A key typed on a button (any but Enter) goes to the input edit, and so does its release.
    void PassKeysToInput(QPushButton* button);
    bool eventFilter(QObject* watched, QEvent* event) override;

    DrillHost& host_;
    PracticeSession& session_;
    std::optional<ReadOnlyFile> kpf_;

private:
    QImage keyboard_;
    KeyOverlay frame_;
    LineCounts answers_;
    QElapsedTimer clock_; // from the start of the countdown
};

} // namespace zobu
