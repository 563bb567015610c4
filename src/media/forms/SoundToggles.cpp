/*
 * Builds the sound toggles and keeps flag, picture and player in step when one is clicked. The
 * flag belongs to the caller and is passed by reference; the Flip functions change it first and
 * derive everything else from the new value.
 */
#include "media/forms/SoundToggles.h"

#include "platform/forms/TogglePicture.h"
#include "platform/core/MediaPlayer.h"

#include <QPixmap>
#include <QToolButton>

namespace zobu {
namespace {

// Shown instead of a picture that is missing from the installation folder.
const char* const kMusicOnText = "音乐开";
const char* const kMusicOffText = "音乐关";
const char* const kKeyOnText = "键音开";
const char* const kKeyOffText = "键音关";

void SetToggle(QToolButton* button, const std::filesystem::path& installDir, const char* picture, const char* text)
{
    ShowTogglePicture(button, installDir, picture, QString::fromUtf8(text));
}

} // namespace

QToolButton* MakeSoundToggle(QWidget* panel, const char* name, QRect geometry)
{
    auto* b = new QToolButton(panel);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setAutoRaise(true);
    b->setIconSize(QSize(32, 32));
    // Stays hidden until the caller knows that there is a sound to switch.
    b->hide();
    return b;
}

void ShowMusicToggle(QToolButton* button, const std::filesystem::path& installDir, bool on)
{
    SetToggle(button, installDir, on ? "yyy.bmp" : "yyn.bmp", on ? kMusicOnText : kMusicOffText);
}

void ShowKeyToggle(QToolButton* button, const std::filesystem::path& installDir, bool on)
{
    SetToggle(button, installDir, on ? "Keysd.bmp" : "NoKeysd.bmp", on ? kKeyOnText : kKeyOffText);
}

void FlipMusic(bool& on, QToolButton* button, MediaPlayer& player, const std::filesystem::path& installDir)
{
    on = !on;
    ShowMusicToggle(button, installDir, on);
    // Pause keeps the place in the piece, so switching on again goes on from there.
    if (on)
        player.Play();
    else
        player.Pause();
}

void FlipKeySound(bool& on, QToolButton* button, const std::filesystem::path& installDir)
{
    // No player is touched: the flag takes effect when the caller next asks whether to play a key
    // sound.
    on = !on;
    ShowKeyToggle(button, installDir, on);
}

void PlayFromStart(MediaPlayer& player)
{
    // Without the rewind, a key struck again would not restart the sound from its beginning.
    player.Rewind();
    player.Play();
}

} // namespace zobu
