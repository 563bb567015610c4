#pragma once
// The screens the windows are laid out for: a small screen gets the tighter layout.
#include <QSize>

namespace zobu {

// Both smaller than 800 wide and 600 high.
inline bool IsSmallScreen(QSize screen)
{
    return screen.height() < 600 && screen.width() < 800;
}

} // namespace zobu
