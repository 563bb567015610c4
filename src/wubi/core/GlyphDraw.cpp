#include "wubi/core/GlyphDraw.h"

#include "wubi/core/GlyphFont.h"

namespace zobu {

void DrawGlyph(QImage& target, int x, int y, std::span<const std::uint8_t> glyph, QColor colour, bool shadow,
               QColor shadowColour, QColor face)
{
    const QColor layer2 = shadow ? QColor(0, 128, 0) : QColor(Qt::black);
    for (int r = 0; r < kGlyphCell; ++r) {
        for (int c = 0; c < kGlyphCell; ++c) {
            if (!target.valid(x + c, y + r))
                continue;
            QColor pixel = face;
            if (GlyphPixel(glyph, 2, c, r))
                pixel = layer2;
            else if (GlyphPixel(glyph, 1, c, r))
                pixel = colour;
            else if (shadow && GlyphPixel(glyph, 1, c - 1, r - 1))
                pixel = shadowColour;
            target.setPixelColor(x + c, y + r, pixel);
        }
    }
}

} // namespace zobu
