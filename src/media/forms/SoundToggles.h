#pragma once
// The pieces of sound that every window with music and key sound shares: the two
// toggle buttons with their pictures and the switching of music and key sound on and off.
#include <QRect>

#include <filesystem>

class QToolButton;
class QWidget;

namespace zobu {

class MediaPlayer;

// A hidden flat toggle button for a picture of 32 × 32.
QToolButton* MakeSoundToggle(QWidget* panel, const char* name, QRect geometry);

// The pictures of the installation folder on the toggles: yyy.bmp / yyn.bmp for music
// on / off, Keysd.bmp / NoKeysd.bmp for key sound on / off. A missing picture shows a
// short text instead.
void ShowMusicToggle(QToolButton* button, const std::filesystem::path& installDir, bool on);
void ShowKeyToggle(QToolButton* button, const std::filesystem::path& installDir, bool on);

// The music button: flips on, shows its picture and pauses or goes on with the piece.
void FlipMusic(bool& on, QToolButton* button, MediaPlayer& player, const std::filesystem::path& installDir);
// The key-sound button: flips on and shows its picture.
void FlipKeySound(bool& on, QToolButton* button, const std::filesystem::path& installDir);
// The key sound of one key, from its start.
void PlayFromStart(MediaPlayer& player);

} // namespace zobu
