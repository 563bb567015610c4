#pragma once
// Pictures of the installation folder for the windows. A picture that is missing
// or broken gives a null pixmap, and the window keeps the one it drew itself.
#include <QPixmap>

#include <filesystem>
#include <string>

namespace zobu {

// Where the picture is shown at more than one screen pixel to a picture pixel (scale:
// the screen's device pixel ratio unless given, times any enlargement by its label)
// and the installation holds a copy of twice the size, NAME@2x.bmp beside NAME.bmp,
// that copy is loaded with a device pixel ratio of 2: the same size in the window,
// drawn from twice the pixels.
QPixmap InstallPicture(const std::filesystem::path& installDir, const char* name, qreal scale = 0);
// The same with pure fuchsia (255, 0, 255) made transparent, for button glyphs.
QPixmap InstallGlyph(const std::filesystem::path& installDir, const char* name);

// The name of the copy of twice the size: "Splash.bmp" -> "Splash@2x.bmp".
std::string DoubleSizeName(const std::string& name);

} // namespace zobu
