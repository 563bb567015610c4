#pragma once
// The picture of an on/off toggle button from the installation folder; a missing
// picture shows the button's text instead. The picture's name is kept in the
// button's "picture" property.
#include <QString>

#include <filesystem>

class QToolButton;

namespace zobu {

void ShowTogglePicture(QToolButton* button, const std::filesystem::path& installDir, const char* picture,
    const QString& fallbackText);

} // namespace zobu
