#pragma once
// Pictures of the installation folder for the windows. A picture that is missing
// or broken gives a null pixmap, and the window keeps the one it drew itself.
#include <QPixmap>

#include <filesystem>

namespace zobu {

QPixmap InstallPicture(const std::filesystem::path& installDir, const char* name);
// The same with pure fuchsia (255, 0, 255) made transparent, for button glyphs.
QPixmap InstallGlyph(const std::filesystem::path& installDir, const char* name);

} // namespace zobu
