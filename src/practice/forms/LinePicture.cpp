#include "practice/forms/LinePicture.h"

#include "platform/core/Cp936.h"
#include "practice/core/MarkLine.h"
#include "practice/forms/PracticeEdit.h"

#include <cmath>
#include <cstring>


namespace zobu {

LinePicture::LinePicture(QWidget* parent, const char* name)
    : DevicePicture(parent, name, QRect(), ButtonFaceColour())
{
}

void LinePicture::PlaceOver(const QWidget* edit)
{
    Place(QRect(edit->x(), edit->y() - edit->height() - 2, edit->width(), edit->height()), ButtonFaceColour());
}

void LinePicture::Wipe()
{
    Image().fill(ButtonFaceColour());
    update();
}

QRect ChangedColumns(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.format() != after.format())
        return after.rect();
    const int width = after.width();
    const int bytesPerPixel = after.depth() / 8;
    if (bytesPerPixel == 0) // no pixel formats below a byte here; compare the whole image
        return before == after ? QRect() : after.rect();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    int left = width, right = -1;
    for (int y = 0; y < after.height(); ++y) {
        const uchar* a = before.constScanLine(y);
        const uchar* b = after.constScanLine(y);
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        const auto same = [&](int x) { return std::memcmp(a + x * bytesPerPixel, b + x * bytesPerPixel, static_cast<std::size_t>(bytesPerPixel)) == 0; };
        int l = 0;
        while (l < left && same(l))
            ++l;
        int r = width - 1;
        while (r > right && same(r))
            --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    return right < left ? QRect() : QRect(left, 0, right - left + 1, after.height());
}

void LinePicture::Redraw(const std::function<void(QImage&)>& draw)
{
    const QImage before = Image(); // shares the pixels until draw writes
    draw(Image());
    const QRect columns = ChangedColumns(before, Image());
    if (columns.isEmpty())
        return;
    // Device pixels to the widget's coordinates, rounded outwards.
    const qreal ratio = Image().devicePixelRatio();
    const int x0 = static_cast<int>(std::floor(columns.left() / ratio));
    const int x1 = static_cast<int>(std::ceil((columns.right() + 1) / ratio));
    update(QRect(x0, 0, x1 - x0, height()));
}

LineCounts MarkLine(const PracticeEdit* edit, LinePicture* image, const std::string& target)
{
    const LineCounts counts = MarkLine(ToCp936(edit->text()), edit->font(), image->Image(), target, image->EndSpaceMark());
    image->update();
    return counts;
}

} // namespace zobu
