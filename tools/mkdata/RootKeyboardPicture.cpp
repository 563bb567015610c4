#include "GuiSupport.h"
#include "KeyboardLayout.h"
#include "KeyboardPictures.h"

#include "platform/core/Errors.h"

#include <QPainter>

#include <string_view>

namespace zobu::mkdata {
namespace {

constexpr std::string_view WubiKeyOrder = "gfdsahjklmtrewqyuiopnbvcx";

// Stroke zones 横 竖 撇 捺 折 in soft colours well apart from the background.
const QColor ZoneColours[] = {
    {250, 226, 196}, {206, 230, 200}, {200, 220, 244}, {244, 214, 232}, {236, 236, 186}};

// Zone 0..4 and position 0..4 of a letter key, or -1 for Z.
int WubiIndex(QChar letter)
{
    const auto at = WubiKeyOrder.find(static_cast<char>(letter.toLower().toLatin1()));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

void PlotGlyph(QImage& image, int x, int y, const Glyph& glyph, QRgb colour)
{
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            if (glyph[2 * r + c / 8] & (0x80 >> (c % 8)))
                image.setPixel(x + c, y + r, colour);
}

// Where the n-th root of a key goes: up to two beside the letter, then a
// 3 x 3 grid below it.
QPoint RootCell(const QRect& key, size_t n, size_t count)
{
    const size_t besideLetter = count > 9 ? count - 9 : 0;
    if (n < besideLetter)
        return {key.right() - 17 * static_cast<int>(besideLetter - n), key.top() + 2};
    const int i = static_cast<int>(n - besideLetter);
    return {key.left() + 3 + (i % 3) * 18, key.top() + 14 + (i / 3) * 16};
}

} // namespace

QImage DrawRootKeyboard(const RootsByLetter& roots)
{
    EnsureGuiApplication();
    QImage image(RootKeyboardSize, QImage::Format_RGB32);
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
        const std::vector<Glyph>& glyphs = roots[key.upper.at(0).toLatin1() - 'A'];
        if (glyphs.size() <= 9)
            p.drawText(key.rect.adjusted(0, 2, -3, 0), Qt::AlignRight | Qt::AlignTop,
                QString::number((index / 5 + 1) * 10 + index % 5 + 1));
        p.end();
        if (glyphs.size() > 11)
            throw ZobuError("key " + key.upper.toStdString() + " has more roots than its picture holds");
        for (size_t n = 0; n < glyphs.size(); ++n) {
            const QPoint at = RootCell(key.rect, n, glyphs.size());
            PlotGlyph(image, at.x(), at.y(), glyphs[n], qRgb(20, 20, 20));
        }
    }
    return image;
}

} // namespace zobu::mkdata
