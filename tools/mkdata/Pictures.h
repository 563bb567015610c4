#pragma once
// The pictures of the installation other than the keyboards: the default
// background ZOBU.BGP, the sound and music toggle glyphs, and the pictures of
// the windows (splash, About, emblem, report, small-button and mode-button images).
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

namespace zobu::mkdata {

// A picture file of the installation and how it is drawn.
struct PictureFile {
    const char* name;
    QImage (*draw)();
};

QImage DrawBackground();            // 1024 x 768, calm mountains under a morning sky
QImage DrawKeySoundOn();            // 32 x 32 glyphs of the two toggles, on and off
QImage DrawKeySoundOff();
QImage DrawMusicOn();
QImage DrawMusicOff();
QImage DrawSplash();                // 498 x 246
QImage DrawAboutPicture();          // 497 x 246
QImage DrawEmblem();                // 48 x 48
QImage DrawReportBackground();      // 402 x 214
QImage DrawOkIcon();                // 32 x 32
QImage DrawSetupButton();           // 16 x 16 on fuchsia, the colour the image list makes transparent
QImage DrawHelpButton();
QImage DrawAboutButton();
QImage DrawExitButton();
QImage DrawEnglishModeGlyph();      // 32 x 32 on fuchsia, the glyphs of the five mode buttons
QImage DrawRootsModeGlyph();
QImage DrawCharactersModeGlyph();
QImage DrawArticleModeGlyph();
QImage DrawTestModeGlyph();

// Every BMP picture with its file name.
const std::vector<PictureFile>& BitmapPictures();

void WritePictures(const std::filesystem::path& installDir);

} // namespace zobu::mkdata
