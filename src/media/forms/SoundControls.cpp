#include "media/forms/SoundControls.h"

#include "app/forms/TMainWForm.h"
#include "media/forms/PracticeSounds.h"
#include "media/forms/SoundToggles.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/MessageBoxes.h"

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

void SoundControls::PrepareLessonSounds()
{
    const SoundStart start =
        StartPracticeSounds(*KeyMediaPlayer, InstallFile("Key.wav"), main_.SysSetting.LxKeyMusic, music_,
                            *MusicMediaPlayer, main_.CfgData, main_.SysSetting.LxBackMusic);
    main_.KeySoundOn = start.keySound;
    if (start.keySound)
        ShowKeyToggle(KeyMBtn, main_.InstallDir, true);
    KeyMBtn->setVisible(start.keySound);
    main_.MusicOn = start.music;
    if (start.music)
        ShowMusicToggle(MusicBtn, main_.InstallDir, true);
    MusicBtn->setVisible(start.music);
    QApplication::processEvents();
    if (!start.problems.isEmpty())
        ShowMessage(&main_, MsgKind::Warning, start.problems);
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
    errorSoundOpen_ = false;
    if (!main_.SysSetting.LxKeyMusic)
        return;
    const std::filesystem::path file = InstallFile("Error.wav");
    try {
        ZgMediaPlayer->Open(file);
        errorSoundOpen_ = true;
    } catch (const std::exception&) {
        ShowMessage(&main_, MsgKind::Warning,
                    QString::fromUtf8("错误提示声音文件不能播放，这次没有错误提示声音：\n") +
                        QString::fromStdString(file.string()));
    }
}

void SoundControls::PlayKeySound()
{
    if (main_.SysSetting.LxKeyMusic && main_.KeySoundOn)
        PlayFromStart(*KeyMediaPlayer);
}

void SoundControls::PlayErrorSound()
{
    if (errorSoundOpen_ && main_.SysSetting.LxKeyMusic && main_.KeySoundOn)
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
        music_.Next(*MusicMediaPlayer, main_.CfgData);
}

} // namespace zobu
