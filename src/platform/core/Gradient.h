#pragma once
// Linear gradients of the title strips. Colours are 24-bit values with red in the
// low byte, green in the middle byte and blue in the high byte.
#include <QImage>

#include <cstdint>

namespace zobu {

// direction 0: vertical lines from left to right; 1: horizontal lines from top to
// bottom; any other direction draws nothing.
void PaintGradient(QImage& image, int direction, uint32_t fromColour, uint32_t toColour);

constexpr uint32_t RgbColour(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

} // namespace zobu
