#pragma once
// Drawing text into pictures needs Qt's font database, which lives in a
// QGuiApplication; the builder makes one on the offscreen platform when needed.
#include <QFont>
#include <QString>

namespace zobu::mkdata {

void EnsureGuiApplication();

// A font of the given family and pixel size, without hinting differences
// between machines.
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);

} // namespace zobu::mkdata
