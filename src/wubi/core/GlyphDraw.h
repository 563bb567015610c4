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

// The colours of a glyph cell.
struct GlyphColours {
    QColor colour;           // layer 1
    bool shadow = false;     // layer 1 again, one pixel to the lower right
    QColor shadowColour;
    QColor face = kButtonFace;
};

// The 17 x 17 cell of a glyph drawn for a screen with `ratio` device pixels per pixel:
// an image of round(17 x ratio) device pixels a side whose device pixel ratio is
// `ratio`. At ratio 1 it holds exactly the glyph's pixels; larger, the bitmap's outline
// is smoothed (outer corners of a stroke cut, inner steps filled, both on the diagonal
// through the pixel edges' midpoints) and drawn with anti-aliased edges, so diagonal
// strokes come out as lines instead of stairs.
QImage GlyphCellImage(std::span<const std::uint8_t> glyph, const GlyphColours& colours, qreal ratio);

// Draws the glyph (32 bytes: one layer; 64 bytes: two layers) with its top-left corner
// at (x, y) in the target's own coordinates (device pixels over its device pixel ratio).
// Every pixel of the cell gets, in this priority: layer 2 (green with shadow on, black
// with it off), layer 1 in colour, the shadow of layer 1 one pixel to the lower right
// in shadowColour (when shadow is on), the face colour. A target with a device pixel
// ratio above 1 gets the cell of GlyphCellImage at that ratio. Pixels outside the image
// are left out.
void DrawGlyph(QImage& target, int x, int y, std::span<const std::uint8_t> glyph, QColor colour, bool shadow,
               QColor shadowColour, QColor face = kButtonFace);

} // namespace zobu
