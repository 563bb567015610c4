/*
 * Computes the main window's frame and a lesson button's place by stateless arithmetic.
 */
#include "app/core/MainLayout.h"

namespace zobu {

MainWindowPlacement PlaceMainWindow(QSize screen)
{
    const QSize size = IsSmallScreen(screen) ? QSize(640, 460) : QSize(800, 580);
    QPoint pos(0, 0);
    // Both limits must be exceeded: 800 × 600 keeps (0, 0), while 1024 × 768 with an 800 × 580
    // frame gives (112, 94).
    if (screen.height() > 600 && screen.width() > 800)
        pos = QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
    return {QRect(pos, size), size, size - kFrameExtra};
}

QPoint LessonButtonPos(int mode, int top, int k, int buttonHeight, int left)
{
    switch (mode) {
    case 1:
        return {left, top + k * buttonHeight + 5 * k + 15};
    case 4:
        return {left, top + 75 * k};
    default:
        return {left, top + k * buttonHeight + 5 * k};
    }
}

} // namespace zobu
