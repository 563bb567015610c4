#pragma once
// Drawing of one glyph of the root font into a 17 x 17 cell of an image.
#include <QColor>
#include <QImage>

#include <cstdint>
#include <span>

namespace zobu {

inline constexpr int kGlyphCell = 17;
// The platform's face colour of buttons, the cell background.
inline const QColor kButtonFace{240, 240, 240};

// Draws the glyph (32 bytes: one layer; 64 bytes: two layers) with its top-left corner
// at (x, y). Every pixel of the cell gets, in this priority: layer 2 (green with shadow
// on, black with it off), layer 1 in colour, the shadow of layer 1 one pixel to the
// lower right in shadowColour (when shadow is on), the face colour. Pixels outside the
// image are left out.
void DrawGlyph(QImage& target, int x, int y, std::span<const std::uint8_t> glyph, QColor colour, bool shadow,
               QColor shadowColour, QColor face = kButtonFace);

} // namespace zobu
