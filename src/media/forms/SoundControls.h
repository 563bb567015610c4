#pragma once
// The main window's sound: the key-sound, music and error-sound players of a practice
// and the two toggle buttons in KPanel that silence music or key sound while it runs.
#include "media/forms/PracticeSounds.h"

#include <QObject>
#include <QString>

#include <filesystem>

class QToolButton;
class QWidget;

namespace zobu {

class MediaPlayer;
struct TCfgData;
struct TSysSetting;

// What the sound controls take from the main window.
struct SoundHost {
    QWidget& window; // parent of the controls' messages
    QWidget& panel;  // KPanel, where the toggles stand
    const std::filesystem::path& installDir;
    const TSysSetting& settings;
    const TCfgData& cfgData;
    bool& keySoundOn; // the toggles' state, which the pages read
    bool& musicOn;
};

class SoundControls : public QObject {
    Q_OBJECT
public:
    // Puts the toggle buttons into the window's KPanel.
    explicit SoundControls(SoundHost host);

    QToolButton* MusicBtn = nullptr;
    QToolButton* KeyMBtn = nullptr;
    MediaPlayer* KeyMediaPlayer = nullptr;
    MediaPlayer* MusicMediaPlayer = nullptr;
    MediaPlayer* ZgMediaPlayer = nullptr;

    // Before a lesson: opens the key sound and starts a random piece of music, as the
    // settings allow, and sets the toggles. A sound that cannot be played is left out (its
    // toggle hidden) and named in one warning; the lesson goes on all the same.
    void PrepareLessonSounds();
    // At the end of a practice: stops and closes the three players.
    void StopLessonSounds();
    // The root drills: the error sound is opened with the drill and played at a wrong answer.
    // An error sound that cannot be played is left out with a warning; the drill goes on.
    void OpenErrorSound();
    // The key and the error sound, from their start, while key sound is on.
    void PlayKeySound();
    void PlayErrorSound();

    void MusicBtnClick();
    void KeyMBtnClick();
    // A piece has ended: the next one, chosen at random, while music is on.
    void MusicMediaPlayerNotify();

private:
    std::filesystem::path InstallFile(const char* name) const;

    SoundHost host_;
    PracticeMusic music_;
    bool errorSoundOpen_ = false;
};

} // namespace zobu
