/*
 * Owns the three players of a practice and ties them to the user's settings and to the two
 * toggles. PrepareLessonSounds opens the sounds and sets the toggle flags; key presses, clicks and
 * the end of a piece then act on those flags. keySoundOn and musicOn are references into the host,
 * so a write here is seen by whoever else reads them. The error sound is opened separately,
 * through OpenErrorSound, before PlayErrorSound can be heard.
 */
#include "media/forms/SoundControls.h"

#include "admin/core/SysSetting.h"
#include "media/core/CfgFile.h"
#include "media/forms/PracticeSounds.h"
#include "media/forms/SoundToggles.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/MessageBoxes.h"

#include <QApplication>
#include <QFrame>
#include <QToolButton>

namespace zobu {

SoundControls::SoundControls(SoundHost host) : QObject(&host.window), host_(host)
{
    setObjectName("SoundControls");
    MusicBtn = MakeSoundToggle(&host_.panel, "MusicBtn", QRect(3, 2, 41, 35));
    KeyMBtn = MakeSoundToggle(&host_.panel, "KeyMBtn", QRect(45, 2, 41, 35));
    connect(MusicBtn, &QToolButton::clicked, this, &SoundControls::MusicBtnClick);
    connect(KeyMBtn, &QToolButton::clicked, this, &SoundControls::KeyMBtnClick);

    // The players are children of this object and go with it, while the buttons belong to the
    // panel.
    KeyMediaPlayer = new MediaPlayer(this);
    KeyMediaPlayer->setObjectName("KeyMediaPlayer");
    MusicMediaPlayer = new MediaPlayer(this);
    MusicMediaPlayer->setObjectName("MusicMediaPlayer");
    ZgMediaPlayer = new MediaPlayer(this);
    ZgMediaPlayer->setObjectName("ZgMediaPlayer");
    connect(MusicMediaPlayer, &MediaPlayer::Completed, this, &SoundControls::MusicMediaPlayerNotify);
}

std::filesystem::path SoundControls::InstallFile(const char* name) const { return host_.installDir / name; }

void SoundControls::PrepareLessonSounds()
{
    const SoundStart start =
        StartPracticeSounds(*KeyMediaPlayer, InstallFile("Key.wav"), host_.settings.LxKeyMusic, music_,
                            *MusicMediaPlayer, host_.cfgData, host_.settings.LxBackMusic);
    // The flag follows what really opened, not the setting, so a missing file also silences
    // PlayKeySound.
    host_.keySoundOn = start.keySound;
    if (start.keySound)
        ShowKeyToggle(KeyMBtn, host_.installDir, true);
    KeyMBtn->setVisible(start.keySound);
    host_.musicOn = start.music;
    if (start.music)
        ShowMusicToggle(MusicBtn, host_.installDir, true);
    MusicBtn->setVisible(start.music);
    // Pending events, such as the repaint of the toggles, are handled before the warning comes up.
    QApplication::processEvents();
    if (!start.problems.isEmpty())
        ShowMessage(&host_.window, MsgKind::Warning, start.problems);
}

void SoundControls::StopLessonSounds()
{
    for (MediaPlayer* player : {KeyMediaPlayer, MusicMediaPlayer, ZgMediaPlayer}) {
        player->Stop();
        player->Close();
    }
}

void SoundControls::OpenErrorSound()
{
    // Cleared first, so that an early return or a failed open leaves PlayErrorSound silent even if
    // an earlier drill had the sound open.
    errorSoundOpen_ = false;
    if (!host_.settings.LxKeyMusic)
        return;
    const std::filesystem::path file = InstallFile("Error.wav");
    try {
        ZgMediaPlayer->Open(file);
        errorSoundOpen_ = true;
    } catch (const std::exception&) {
        ShowMessage(&host_.window, MsgKind::Warning,
                    QString::fromUtf8("错误提示声音文件不能播放，这次没有错误提示声音：\n") +
                        QString::fromStdString(file.string()));
    }
}

void SoundControls::PlayKeySound()
{
    if (host_.settings.LxKeyMusic && host_.keySoundOn)
        PlayFromStart(*KeyMediaPlayer);
}

void SoundControls::PlayErrorSound()
{
    // The error sound has no toggle of its own: the key-sound button silences it too.
    if (errorSoundOpen_ && host_.settings.LxKeyMusic && host_.keySoundOn)
        PlayFromStart(*ZgMediaPlayer);
}

void SoundControls::MusicBtnClick()
{
    FlipMusic(host_.musicOn, MusicBtn, *MusicMediaPlayer, host_.installDir);
}

void SoundControls::KeyMBtnClick()
{
    FlipKeySound(host_.keySoundOn, KeyMBtn, host_.installDir);
}

void SoundControls::MusicMediaPlayerNotify()
{
    // A completion counts only if the player has really stopped and neither the setting nor the
    // toggle has music off. The next draw keeps passing over the pieces music_ has already given
    // up.
    if (MusicMediaPlayer->Mode() == PlayerMode::Stopped && host_.settings.LxBackMusic && host_.musicOn)
        music_.Next(*MusicMediaPlayer, host_.cfgData);
}

} // namespace zobu
