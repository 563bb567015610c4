/*
 * Fills an image with one-pixel lines whose colour moves in equal steps from one end towards the
 * other.
 */
#include "platform/core/Gradient.h"

#include <QPainter>

namespace zobu {

void PaintGradient(QImage& image, int direction, uint32_t fromColour, uint32_t toColour)
{
    if (direction != 0 && direction != 1)
        return;
    const int n = direction == 0 ? image.width() : image.height();
    if (n <= 0)
        return;
    int from[3], step0[3];
    float step[3];
    for (int c = 0; c < 3; ++c) {
        from[c] = (fromColour >> (8 * c)) & 0xFF;
        step0[c] = (toColour >> (8 * c)) & 0xFF;
        // Dividing by n leaves the last line one step short of toColour: 0 to 100 over 4 lines
        // gives 0, 25, 50, 75.
        step[c] = static_cast<float>(step0[c] - from[c]) / static_cast<float>(n);
    }
    QPainter p(&image);
    for (int i = 0; i < n; ++i) {
        int v[3];
        // The double remainder keeps the result in 0 to 255 even for a negative sum.
        for (int c = 0; c < 3; ++c)
            v[c] = ((from[c] + static_cast<int>(static_cast<float>(i) * step[c])) % 256 + 256) % 256;
        p.setPen(QColor(v[0], v[1], v[2]));
        if (direction == 0)
            p.drawLine(i, 0, i, image.height() - 1);
        else
            p.drawLine(0, i, image.width() - 1, i);
    }
}

} // namespace zobu
