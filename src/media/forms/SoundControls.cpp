#include "media/forms/SoundControls.h"

#include "app/forms/TMainWForm.h"
#include "media/core/CfgPaths.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/TogglePicture.h"
#include "platform/forms/ZobuApplication.h"
#include "practice/core/Random.h"

#include <QApplication>
#include <QFrame>
#include <QToolButton>

namespace zobu {
namespace {

// Shown instead of a picture that is missing from the installation folder.
const char* const kMusicOnText = "音乐开";
const char* const kMusicOffText = "音乐关";
const char* const kKeyOnText = "键音开";
const char* const kKeyOffText = "键音关";

QToolButton* MakeToggle(QWidget* panel, const char* name, QRect geometry)
{
    auto* b = new QToolButton(panel);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setAutoRaise(true);
    b->setIconSize(QSize(32, 32));
    b->hide();
    return b;
}

} // namespace

SoundControls::SoundControls(TMainWForm& main) : QObject(&main), main_(main)
{
    setObjectName("SoundControls");
    MusicBtn = MakeToggle(main.KPanel, "MusicBtn", QRect(3, 2, 41, 35));
    KeyMBtn = MakeToggle(main.KPanel, "KeyMBtn", QRect(45, 2, 41, 35));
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

void SoundControls::SetToggle(QToolButton* button, const char* picture, const QString& text)
{
    ShowTogglePicture(button, main_.InstallDir, picture, text);
}

bool SoundControls::PrepareLessonSounds()
{
    try {
        main_.KeySoundOn = main_.SysSetting.LxKeyMusic;
        if (main_.SysSetting.LxKeyMusic) {
            KeyMediaPlayer->Open(InstallFile("Key.wav"));
            SetToggle(KeyMBtn, "Keysd.bmp", QString::fromUtf8(kKeyOnText));
        }
        KeyMBtn->setVisible(main_.SysSetting.LxKeyMusic);
        QApplication::processEvents();

        main_.MusicOn = main_.SysSetting.LxBackMusic;
        if (main_.SysSetting.LxBackMusic) {
            SetToggle(MusicBtn, "yyy.bmp", QString::fromUtf8(kMusicOnText));
            PlayNextPiece();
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

void SoundControls::PlayNextPiece()
{
    const TCfgData& cfg = main_.CfgData;
    const int count = std::clamp(cfg.MusicCount, 0, MaxMusic);
    const int k = count > 0 ? static_cast<int>(NextRandom() % static_cast<std::uint32_t>(count)) : 0;
    MusicMediaPlayer->Stop();
    MusicMediaPlayer->Open(CfgEntryPath(cfg.Music[k]));
    MusicMediaPlayer->Play();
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
    if (main_.SysSetting.LxKeyMusic && main_.KeySoundOn) {
        KeyMediaPlayer->Rewind();
        KeyMediaPlayer->Play();
    }
}

void SoundControls::PlayErrorSound()
{
    if (main_.SysSetting.LxKeyMusic && main_.KeySoundOn) {
        ZgMediaPlayer->Rewind();
        ZgMediaPlayer->Play();
    }
}

void SoundControls::MusicBtnClick()
{
    main_.MusicOn = !main_.MusicOn;
    if (main_.MusicOn) {
        SetToggle(MusicBtn, "yyy.bmp", QString::fromUtf8(kMusicOnText));
        MusicMediaPlayer->Play();
    } else {
        SetToggle(MusicBtn, "yyn.bmp", QString::fromUtf8(kMusicOffText));
        MusicMediaPlayer->Pause();
    }
}

void SoundControls::KeyMBtnClick()
{
    main_.KeySoundOn = !main_.KeySoundOn;
    if (main_.KeySoundOn)
        SetToggle(KeyMBtn, "Keysd.bmp", QString::fromUtf8(kKeyOnText));
    else
        SetToggle(KeyMBtn, "NoKeysd.bmp", QString::fromUtf8(kKeyOffText));
}

void SoundControls::MusicMediaPlayerNotify()
{
    if (MusicMediaPlayer->Mode() == PlayerMode::Stopped && main_.SysSetting.LxBackMusic && main_.MusicOn)
        PlayNextPiece();
}

} // namespace zobu
