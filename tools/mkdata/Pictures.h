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
// The window pictures at scale times their size, for screens with as many device
// pixels to a pixel (the program picks the NAME@2x.bmp copy there).
QImage DrawSplash(int scale = 1);           // 498 x 246
QImage DrawAboutPicture(int scale = 1);     // 497 x 246
QImage DrawEmblem(int scale = 1);           // 48 x 48
QImage DrawReportBackground(int scale = 1); // 402 x 214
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
// The window pictures drawn at twice their size, named NAME@2x.bmp after their picture.
const std::vector<PictureFile>& DoubleSizePictures();

void WritePictures(const std::filesystem::path& installDir);
// The program's icon as PNG files in themeDir/<N>x<N>/apps/zobu2005.png.
void WriteDesktopIcons(const std::filesystem::path& themeDir);

} // namespace zobu::mkdata
