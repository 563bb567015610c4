#pragma once
// The look of the five mode buttons of the main window: a raised edge and the
// installation's glyph over the caption, so they read as buttons before a hover.
#include <QToolButton>

#include <filesystem>
#include <vector>

namespace zobu {

// buttons: SpeedButton1..5 in that order. A missing glyph leaves that button with its caption only.
void DressModeButtons(const std::vector<QToolButton*>& buttons, const std::filesystem::path& installDir);

} // namespace zobu
