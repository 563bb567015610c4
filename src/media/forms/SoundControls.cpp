#include "media/forms/SoundControls.h"

#include "app/forms/TMainWForm.h"
#include "media/forms/SoundToggles.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/TogglePicture.h"
#include "platform/forms/ZobuApplication.h"

#include <QApplication>
#include <QFrame>
#include <QToolButton>

namespace zobu {

SoundControls::SoundControls(TMainWForm& main) : QObject(&main), main_(main)
{
    setObjectName("SoundControls");
    MusicBtn = MakeSoundToggle(main.KPanel, "MusicBtn", QRect(3, 2, 41, 35));
    KeyMBtn = MakeSoundToggle(main.KPanel, "KeyMBtn", QRect(45, 2, 41, 35));
    connect(MusicBtn, &QToolButton::clicked, this, &SoundControls::MusicBtnClick);
    connect(KeyMBtn, &QToolButton::clicked, this, &SoundControls::KeyMBtnClick);

    KeyMediaPlayer = new MediaPlayer(this);
    KeyMediaPlayer->setObjectName("KeyMediaPlayer");
    MusicMediaPlayer = new MediaPlayer(this);
    MusicMediaPlayer->setObjectName("MusicMediaPlayer");
    ZgMediaPlayer = new MediaPlayer(this);
    ZgMediaPlayer->setObjectName("ZgMediaPlayer");
    connect(MusicMediaPlayer, &MediaPlayer::Completed, this, &SoundControls::MusicMediaPlayerNotify);
}

std::filesystem::path SoundControls::InstallFile(const char* name) const { return main_.InstallDir / name; }

bool SoundControls::PrepareLessonSounds()
{
    try {
        main_.KeySoundOn = main_.SysSetting.LxKeyMusic;
        if (main_.SysSetting.LxKeyMusic) {
            KeyMediaPlayer->Open(InstallFile("Key.wav"));
            ShowKeyToggle(KeyMBtn, main_.InstallDir, true);
        }
        KeyMBtn->setVisible(main_.SysSetting.LxKeyMusic);
        QApplication::processEvents();

        main_.MusicOn = main_.SysSetting.LxBackMusic;
        if (main_.SysSetting.LxBackMusic) {
            ShowMusicToggle(MusicBtn, main_.InstallDir, true);
            PlayRandomPiece(*MusicMediaPlayer, main_.CfgData);
        }
        MusicBtn->setVisible(main_.SysSetting.LxBackMusic);
        QApplication::processEvents();
        return true;
    } catch (const std::exception&) {
        StopLessonSounds();
        main_.KeySoundOn = main_.MusicOn = false;
        KeyMBtn->hide();
        MusicBtn->hide();
        ShowExceptionBox(std::current_exception());
        return false;
    }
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
    if (main_.SysSetting.LxKeyMusic)
        ZgMediaPlayer->Open(InstallFile("Error.wav"));
}

void SoundControls::PlayKeySound()
{
    if (main_.SysSetting.LxKeyMusic && main_.KeySoundOn)
        PlayFromStart(*KeyMediaPlayer);
}

void SoundControls::PlayErrorSound()
{
    if (main_.SysSetting.LxKeyMusic && main_.KeySoundOn)
        PlayFromStart(*ZgMediaPlayer);
}

void SoundControls::MusicBtnClick()
{
    FlipMusic(main_.MusicOn, MusicBtn, *MusicMediaPlayer, main_.InstallDir);
}

void SoundControls::KeyMBtnClick()
{
    FlipKeySound(main_.KeySoundOn, KeyMBtn, main_.InstallDir);
}

void SoundControls::MusicMediaPlayerNotify()
{
    if (MusicMediaPlayer->Mode() == PlayerMode::Stopped && main_.SysSetting.LxBackMusic && main_.MusicOn)
        PlayRandomPiece(*MusicMediaPlayer, main_.CfgData);
}

} // namespace zobu
