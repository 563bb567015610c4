#include "practice/core/KeyboardOverlay.h"

#include "practice/core/KeyboardMap.h"

#include <algorithm>

namespace zobu {
namespace {

// The picture's scale: device pixels per pixel of the key rectangles.
int PictureScale(const QImage& picture)
{
    return std::max(1, static_cast<int>(picture.devicePixelRatio()));
}

// Places the overlay over rectangle r of the picture and gives it a copy of that part.
// A rectangle reaching past the picture is cut at the picture's edge. A picture of a
// larger scale gives the copy of its own pixels, with the same device pixel ratio.
void PlaceOverlay(KeyOverlay& overlay, const QImage& picture, const KeyRect& r, QImage::Format format)
{
    const int scale = PictureScale(picture);
    const QRect bounds(QPoint(0, 0), picture.size() / scale);
    const QRect area = QRect(r.Left, r.Top, std::max(r.Width(), 0), std::max(r.Height(), 0)).intersected(bounds);
    overlay.geometry = area.translated(kPictureInset, kPictureInset);
    if (area.isEmpty()) {
        overlay.image = QImage();
        return;
    }
    const QRect pixels(area.topLeft() * scale, area.size() * scale);
    overlay.image = picture.copy(pixels).convertToFormat(format);
    overlay.image.setDevicePixelRatio(scale);
}

void PlaceInverted(KeyOverlay& overlay, const QImage& picture, const KeyRect& r)
{
    PlaceOverlay(overlay, picture, r, QImage::Format_RGB32);
    overlay.image.invertPixels();
}

void MakeTransparent(QImage& image, QColor colour)
{
    const QRgb key = colour.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
}

// Ring i (0 outermost) of the frame, one pixel wide: `scale` device pixels.
void DrawRing(QImage& image, int i)
{
    const int scale = PictureScale(image);
    const int w = image.width() / scale;
    const int h = image.height() / scale;
    const QRgb red = qRgb(255, 0, 0);
    auto put = [&](int x, int y) {
        if (x < 0 || x >= w || y < 0 || y >= h)
            return;
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                image.setPixel(x * scale + dx, y * scale + dy, red);
    };
    for (int y = 0; y < h; ++y) {
        put(i, y);
        put(w - i, y);
    }
    for (int x = 0; x < w; ++x) {
        put(x, i);
        put(x, h - i);
    }
}

} // namespace

void HighlightKey(const ReadOnlyFile& kpf, const QImage& picture, KeyOverlay& keyOverlay,
                  KeyOverlay& shiftOverlay, std::string_view text, const KeyRectFailure& onFailure)
{
    const CharKey k = LookupKey(text);
    if (k.key < 0)
        return;
    if (k.shift == kNoShift) {
        shiftOverlay.visible = false;
    } else {
        const int shiftKey = k.shift == kLeftShift ? kLeftShiftKey : kRightShiftKey;
        PlaceInverted(shiftOverlay, picture, ReadKeyRect(kpf, shiftKey, onFailure));
        shiftOverlay.visible = true;
    }
    PlaceInverted(keyOverlay, picture, ReadKeyRect(kpf, k.key, onFailure));
}

void FrameKey(const ReadOnlyFile& kpf, const QImage& picture, KeyOverlay& frame, std::string_view letter,
              const KeyRectFailure& onFailure, const std::function<void()>& afterRing)
{
    if (letter.empty())
        return;
    const int n = kFirstRootKey + (static_cast<unsigned char>(letter.front()) - 'A');
    const KeyRect r = ReadKeyRect(kpf, n, onFailure);
    if (r.Bottom == 0)
        return;
    frame.visible = false;
    PlaceOverlay(frame, picture, r, QImage::Format_ARGB32);
    MakeTransparent(frame.image, kRootPictureBackground);
    for (int i = 0; i < kFrameRings; ++i) {
        DrawRing(frame.image, i);
        if (afterRing)
            afterRing();
    }
    frame.visible = true;
}

} // namespace zobu
