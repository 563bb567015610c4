/*
 * Paints one key from plain filled rectangles: the fill, then a lighter and a darker bevel, then
 * the outline.
 */
#include "KeyboardPictures.h"

#include <QPainter>

namespace zobu::mkdata {

void DrawKeyFace(QImage& image, const QRect& rect, const QColor& fill)
{
    QPainter p(&image);
    p.fillRect(rect, fill);
    // QRect's right() and bottom() are the last pixels inside, so a 36-pixel key at x = 3 has its
    // edges at 3 and 38.
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    p.fillRect(QRect(inner.left(), inner.top(), inner.width(), 1), fill.lighter(115));
    p.fillRect(QRect(inner.left(), inner.top(), 1, inner.height()), fill.lighter(115));
    // Drawn after the light strips, so the corners they share turn dark.
    p.fillRect(QRect(inner.left(), inner.bottom(), inner.width(), 1), fill.darker(115));
    p.fillRect(QRect(inner.right(), inner.top(), 1, inner.height()), fill.darker(115));
    p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), KeyOutline);
    p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), KeyOutline);
    p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), KeyOutline);
    p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), KeyOutline);
}

} // namespace zobu::mkdata
