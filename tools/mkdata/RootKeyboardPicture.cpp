#include "GuiSupport.h"
#include "KeyboardLayout.h"
#include "KeyboardPictures.h"

#include "platform/core/Errors.h"
#include "wubi/core/GlyphDraw.h"
#include "wubi/core/WubiKeys.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace zobu::mkdata {
namespace {

constexpr int RootCell = 13;

// Stroke zones 横 竖 撇 捺 折 in soft colours well apart from the background.
const QColor ZoneColours[] = {
    {250, 226, 196}, {206, 230, 200}, {200, 220, 244}, {244, 214, 232}, {236, 236, 186}};

// Zone 0..4 and position 0..4 of a letter key, or -1 for Z.
int WubiIndex(QChar letter)
{
    const auto at = WubiKeys.find(static_cast<char>(letter.toLower().toLatin1()));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Draws a 16 x 16 glyph shrunk to Cell x Cell pixels: each pixel takes the
// share of glyph pixels it covers, blended from the key colour to the ink.
void PlotGlyph(QImage& image, QPoint at, const Glyph& glyph, const QColor& fill, const QColor& ink)
{
    for (int y = 0; y < RootCell; ++y) {
        for (int x = 0; x < RootCell; ++x) {
            double covered = 0;
            for (int sy = 0; sy < 16; ++sy) {
                const double top = std::max(y * 16.0 / RootCell, static_cast<double>(sy));
                const double bottom = std::min((y + 1) * 16.0 / RootCell, sy + 1.0);
                if (bottom <= top)
                    continue;
                for (int sx = 0; sx < 16; ++sx) {
                    const double left = std::max(x * 16.0 / RootCell, static_cast<double>(sx));
                    const double right = std::min((x + 1) * 16.0 / RootCell, sx + 1.0);
                    if (right > left && (glyph[2 * sy + sx / 8] & (0x80 >> (sx % 8))))
                        covered += (bottom - top) * (right - left);
                }
            }
            const double a = std::min(1.0, covered * RootCell * RootCell / 256.0);
            if (a <= 0)
                continue;
            auto mix = [a](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * a)); };
            image.setPixelColor(at.x() + x, at.y() + y,
                QColor(mix(fill.red(), ink.red()), mix(fill.green(), ink.green()), mix(fill.blue(), ink.blue())));
        }
    }
}

// The same glyph for a picture of `scale` device pixels per pixel: the smoothed
// outline the drills and the decomposition draw, sized so that its 16 pixels fill the
// Cell x Cell logical pixels of the root.
void PlotSmoothGlyph(QImage& image, QPoint at, int scale, const Glyph& glyph, const QColor& fill, const QColor& ink)
{
    const int side = RootCell * scale;
    const QImage cell = GlyphCellImage(glyph, {ink, false, {}, fill}, static_cast<qreal>(side) / 16);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixelColor(at.x() * scale + x, at.y() * scale + y, cell.pixelColor(x, y));
}

// Top-left pixel of the n-th root of a key: four to a row, three rows under
// the band that names the key.
QPoint RootCellAt(const QRect& key, size_t n)
{
    const int i = static_cast<int>(n);
    return {key.left() + 3 + (i % 4) * RootCell, key.top() + 16 + (i / 4) * (RootCell + 2)};
}

} // namespace

QImage DrawRootKeyboard(const RootsByLetter& roots, int scale)
{
    EnsureGuiApplication();
    QImage image(RootKeyboardSize * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(RootBackground);
    for (const KeyCap& key : RootKeys()) {
        const int index = WubiIndex(key.upper.at(0));
        const QColor fill = index < 0 ? QColor(224, 224, 220) : ZoneColours[index / 5];
        DrawKeyFace(image, key.rect, fill);
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(PixelFont("DejaVu Sans", 12, true));
        p.setPen(index < 0 ? QColor(150, 150, 150) : QColor(150, 30, 30));
        const QRect band(key.rect.left() + 3, key.rect.top() + 1, 20, 13);
        p.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, key.upper);
        if (index < 0)
            continue;
        p.setFont(PixelFont("DejaVu Sans", 9));
        p.setPen(QColor(90, 90, 90));
        p.drawText(key.rect.adjusted(0, 2, -4, 0), Qt::AlignRight | Qt::AlignTop,
            QString::number((index / 5 + 1) * 10 + index % 5 + 1));
        p.end();
        const std::vector<Glyph>& glyphs = roots[key.upper.at(0).toLatin1() - 'A'];
        if (glyphs.size() > 12)
            throw ZobuError("key " + key.upper.toStdString() + " has more roots than its picture holds");
        // The first root of a key is its key-name root, inked in the key's own red.
        for (size_t n = 0; n < glyphs.size(); ++n) {
            const QColor& ink = n == 0 ? KeyNameInk : RootInk;
            if (scale == 1)
                PlotGlyph(image, RootCellAt(key.rect, n), glyphs[n], fill, ink);
            else
                PlotSmoothGlyph(image, RootCellAt(key.rect, n), scale, glyphs[n], fill, ink);
        }
    }
    return image;
}

} // namespace zobu::mkdata
