#include "wubi/core/GlyphDraw.h"

#include "wubi/core/GlyphFont.h"

#include <cmath>

namespace zobu {
namespace {

// Sub-samples per device pixel in each direction: 16 shades of edge coverage.
constexpr int kSamples = 4;

// The cell at its own pixels, one colour per pixel.
void DrawExactCell(QImage& cell, std::span<const std::uint8_t> glyph, const GlyphColours& c)
{
    const QColor layer2 = c.shadow ? QColor(0, 128, 0) : QColor(Qt::black);
    for (int r = 0; r < kGlyphCell; ++r) {
        for (int col = 0; col < kGlyphCell; ++col) {
            QColor pixel = c.face;
            if (GlyphPixel(glyph, 2, col, r))
                pixel = layer2;
            else if (GlyphPixel(glyph, 1, col, r))
                pixel = c.colour;
            else if (c.shadow && GlyphPixel(glyph, 1, col - 1, r - 1))
                pixel = c.shadowColour;
            cell.setPixelColor(col, r, pixel);
        }
    }
}

// Whether the point (u, v), in glyph pixels, lies inside the smoothed outline of a layer.
// A set pixel loses the corner triangle toward a side where both neighbours and the
// diagonal one are clear; a clear pixel gains the corner triangle toward two set
// neighbours. The triangles are cut by the line through the midpoints of the corner's
// two edges.
bool InsideSmoothed(std::span<const std::uint8_t> glyph, int layer, double u, double v)
{
    const int col = static_cast<int>(std::floor(u));
    const int row = static_cast<int>(std::floor(v));
    const double fu = u - col, fv = v - row;
    const int dx = fu < 0.5 ? -1 : 1;
    const int dy = fv < 0.5 ? -1 : 1;
    // Distance of the point to the corner it is nearest to, along each axis.
    const double cu = dx < 0 ? fu : 1 - fu;
    const double cv = dy < 0 ? fv : 1 - fv;
    const bool nearCorner = cu + cv < 0.5;
    const auto set = [&](int c, int r) { return GlyphPixel(glyph, layer, c, r); };
    const bool side = set(col + dx, row), upright = set(col, row + dy);
    if (set(col, row))
        return !(nearCorner && !side && !upright && !set(col + dx, row + dy));
    return nearCorner && side && upright;
}

// Coverage 0..1 of the device pixel (px, py) by the smoothed layer, offset by (ou, ov)
// glyph pixels; scale is device pixels per glyph pixel.
double Coverage(std::span<const std::uint8_t> glyph, int layer, int px, int py, double sx, double sy, double ou,
                double ov)
{
    int inside = 0;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
            const double u = (px + (i + 0.5) / kSamples) / sx - ou;
            const double v = (py + (j + 0.5) / kSamples) / sy - ov;
            if (InsideSmoothed(glyph, layer, u, v))
                ++inside;
        }
    return static_cast<double>(inside) / (kSamples * kSamples);
}

QColor Blend(QColor under, QColor over, double alpha)
{
    if (alpha <= 0)
        return under;
    if (alpha >= 1)
        return over;
    const auto mix = [alpha](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * alpha)); };
    return QColor(mix(under.red(), over.red()), mix(under.green(), over.green()), mix(under.blue(), over.blue()));
}

// The cell at any size: layer 1's shadow, layer 1 and layer 2 blended over the face in
// that order, each by its coverage of the device pixel.
void DrawSmoothCell(QImage& cell, std::span<const std::uint8_t> glyph, const GlyphColours& c)
{
    const double sx = static_cast<double>(cell.width()) / kGlyphCell;
    const double sy = static_cast<double>(cell.height()) / kGlyphCell;
    const QColor layer2 = c.shadow ? QColor(0, 128, 0) : QColor(Qt::black);
    const bool twoLayers = glyph.size() >= static_cast<std::size_t>(kTwoLayerBytes);
    for (int py = 0; py < cell.height(); ++py) {
        for (int px = 0; px < cell.width(); ++px) {
            QColor pixel = c.face;
            if (c.shadow)
                pixel = Blend(pixel, c.shadowColour, Coverage(glyph, 1, px, py, sx, sy, 1, 1));
            pixel = Blend(pixel, c.colour, Coverage(glyph, 1, px, py, sx, sy, 0, 0));
            if (twoLayers)
                pixel = Blend(pixel, layer2, Coverage(glyph, 2, px, py, sx, sy, 0, 0));
            cell.setPixelColor(px, py, pixel);
        }
    }
}

QImage CellOfSize(std::span<const std::uint8_t> glyph, const GlyphColours& colours, QSize size)
{
    QImage cell(size, QImage::Format_RGB32);
    if (size == QSize(kGlyphCell, kGlyphCell))
        DrawExactCell(cell, glyph, colours);
    else
        DrawSmoothCell(cell, glyph, colours);
    return cell;
}

int DevicePixel(int logical, qreal ratio) { return static_cast<int>(std::lround(logical * ratio)); }

} // namespace

QImage GlyphCellImage(std::span<const std::uint8_t> glyph, const GlyphColours& colours, qreal ratio)
{
    const int side = std::max(1, DevicePixel(kGlyphCell, ratio));
    QImage cell = CellOfSize(glyph, colours, QSize(side, side));
    cell.setDevicePixelRatio(ratio);
    return cell;
}

void DrawGlyph(QImage& target, int x, int y, std::span<const std::uint8_t> glyph, QColor colour, bool shadow,
               QColor shadowColour, QColor face)
{
    // The cell's device pixels: neighbouring cells of a fractional ratio meet without
    // a gap or an overlap.
    const qreal ratio = target.devicePixelRatio();
    const int left = DevicePixel(x, ratio), top = DevicePixel(y, ratio);
    const QSize size(std::max(1, DevicePixel(x + kGlyphCell, ratio) - left),
                     std::max(1, DevicePixel(y + kGlyphCell, ratio) - top));
    const QImage cell = CellOfSize(glyph, {colour, shadow, shadowColour, face}, size);
    for (int r = 0; r < size.height(); ++r)
        for (int c = 0; c < size.width(); ++c)
            if (target.valid(left + c, top + r))
                target.setPixelColor(left + c, top + r, cell.pixelColor(c, r));
}

} // namespace zobu
