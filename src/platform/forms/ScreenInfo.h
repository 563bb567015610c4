#pragma once
// The screen size in pixels. Tests give the program a screen of their choice.
#include <QSize>

#include <optional>

namespace zobu {

QSize ScreenSize();
void OverrideScreenSize(std::optional<QSize> size);

} // namespace zobu
