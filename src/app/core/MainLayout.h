#pragma once
// Size and place of the main window for a screen, and the positions of the lesson
// buttons in the lesson panel.
#include "platform/core/ScreenClass.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zobu {

// The resolution warning is due on a small screen only.
inline bool NeedsResolutionWarning(QSize screen) { return IsSmallScreen(screen); }

struct MainWindowPlacement {
    QRect frame;        // outer window: position and size, with title bar and borders
    QSize minimumFrame; // the smallest the window may become
    QSize client;       // the client area inside the frame
};

// The frame adds 8 pixels of border to the width and a 27-pixel title bar with
// borders to the height (a design size of 808 × 580 has a client of 800 × 553).
inline constexpr QSize kFrameExtra{8, 27};

MainWindowPlacement PlaceMainWindow(QSize screen);

// Top and left of lesson button k (from 0) of a mode, when the mode button pressed
// has its top at `top`. English buttons start 15 pixels lower; the two article
// buttons stand 75 pixels apart.
QPoint LessonButtonPos(int mode, int top, int k, int buttonHeight, int left);

} // namespace zobu
