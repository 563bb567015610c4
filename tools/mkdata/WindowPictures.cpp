/*
 * Paints the program's window pictures and small button images with QPainter and hands each back
 * as a QImage. The splash, the about picture, the emblem and the report background take a scale
 * and start from ScaledCanvas, so their drawing code keeps to unscaled coordinates. The buttons
 * have a fixed size and share SmallButton, which prepares a canvas filled with the transparent
 * colour and runs a drawing function on it. Each path reaches EnsureGuiApplication before a
 * painter is opened.
 */
#include "GuiSupport.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace zobu::mkdata {
namespace {

const QString Kai = "AR PL KaitiM GB";

// A ladder rising into clouds: the emblem of the cloud ladder, drawn in a box.
void DrawLadder(QPainter& p, const QRectF& box, const QColor& rails, const QColor& rungs)
{
    // The points are fractions of the box, so one drawing serves both the title picture and the
    // emblem. The rails lean right and narrow from 0.33 of the width at the foot to 0.18 at the
    // top, which gives the sense of height.
    const double w = box.width(), h = box.height();
    const QPointF bottomLeft(box.left() + 0.22 * w, box.bottom()), bottomRight(box.left() + 0.55 * w, box.bottom());
    const QPointF topLeft(box.left() + 0.52 * w, box.top() + 0.12 * h), topRight(box.left() + 0.70 * w, box.top() + 0.12 * h);
    p.setPen(QPen(rungs, std::max(1.0, w / 40), Qt::SolidLine, Qt::RoundCap));
    // Rungs sit at 1/8 to 7/8 of the way up, the same fraction on both rails, so none falls on the
    // ends.
    for (int i = 1; i < 8; ++i) {
        const double t = i / 8.0;
        p.drawLine(bottomLeft + (topLeft - bottomLeft) * t, bottomRight + (topRight - bottomRight) * t);
    }
    // The rails come after the rungs to cover their round ends, and the clouds come last to hide
    // the top of the ladder.
    p.setPen(QPen(rails, std::max(1.5, w / 24), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(bottomLeft, topLeft);
    p.drawLine(bottomRight, topRight);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    // Each puff is centre x, centre y and radius as fractions of the box. In the emblem's 48 by 46
    // box the first has radii 7.68 and 5.52.
    for (const auto& [x, y, r] : {std::tuple{0.55, 0.12, 0.16}, {0.72, 0.10, 0.13}, {0.40, 0.16, 0.11}, {0.84, 0.16, 0.09}})
        p.drawEllipse(QPointF(box.left() + x * w, box.top() + y * h), r * w, r * h * 0.75);
}

// An image of scale times the size, drawn in the coordinates of the size.
QImage ScaledCanvas(int width, int height, int scale)
{
    EnsureGuiApplication();
    // RGB32 has no alpha and the new image is not cleared, so a caller must paint the whole area.
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    // The pixel ratio makes QPainter scale by itself: 498 by 246 at scale 2 is 996 by 492 pixels,
    // still addressed as 498 by 246.
    image.setDevicePixelRatio(scale);
    return image;
}

QImage TitlePicture(int width, int height, int scale)
{
    QImage image = ScaledCanvas(width, height, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(24, 74, 132));
    sky.setColorAt(0.6, QColor(70, 138, 190));
    sky.setColorAt(1, QColor(160, 200, 226));
    p.fillRect(QRect(0, 0, width, height), sky);
    QRadialGradient glow(QPointF(width * 0.78, height * 0.3), width * 0.4);
    glow.setColorAt(0, QColor(255, 250, 230, 150));
    // The same colour at alpha 0, so the glow fades out without a visible rim.
    glow.setColorAt(1, QColor(255, 250, 230, 0));
    p.fillRect(QRect(0, 0, width, height), glow);
    DrawLadder(p, QRectF(width * 0.58, 8, width * 0.36, height * 0.56), QColor(120, 70, 30), QColor(170, 110, 50));
    const QRectF title(18, 22, width * 0.62, 60);
    p.setFont(PixelFont(Kai, 40, true));
    // The shadow goes first, two units right and down, so that the light title lies over it.
    p.setPen(QColor(10, 30, 60, 160));
    p.drawText(title.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("云梯录入教程"));
    p.setPen(QColor(255, 252, 236));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("云梯录入教程"));
    p.setFont(PixelFont("DejaVu Serif", 22, true));
    p.setPen(QColor(255, 226, 150));
    p.drawText(QRectF(22, 84, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, "ZOBU2005");
    p.setFont(PixelFont(Kai, 16));
    p.setPen(QColor(236, 244, 250));
    p.drawText(QRectF(22, 118, 330, 24), Qt::AlignLeft | Qt::AlignVCenter,
        QString::fromUtf8("五笔字型 · 英文指法 · 文章录入"));
    // A calm band along the bottom for the captions drawn over the picture.
    QLinearGradient band(0, height - 56, 0, height);
    band.setColorAt(0, QColor(20, 50, 90, 0));
    band.setColorAt(1, QColor(20, 50, 90, 120));
    p.fillRect(QRectF(0, height - 56, width, 56), band);
    return image;
}

// A plain function pointer, so the lambdas passed in must not capture anything.
QImage SmallButton(void (*draw)(QPainter&))
{
    EnsureGuiApplication();
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    draw(p); // drawn without smoothing, so no pixel blends into the transparent colour
    return image;
}

} // namespace

QImage DrawSplash(int scale) { return TitlePicture(498, 246, scale); }
QImage DrawAboutPicture(int scale) { return TitlePicture(497, 246, scale); }

QImage DrawEmblem(int scale)
{
    QImage image = ScaledCanvas(48, 48, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 48);
    sky.setColorAt(0, QColor(40, 100, 170));
    sky.setColorAt(1, QColor(150, 196, 230));
    p.fillRect(QRect(0, 0, 48, 48), sky);
    DrawLadder(p, QRectF(0, 2, 48, 46), QColor(120, 70, 30), QColor(170, 110, 50));
    return image;
}

QImage DrawReportBackground(int scale)
{
    QImage image = ScaledCanvas(402, 214, scale);
    QPainter p(&image);
    QLinearGradient paper(0, 0, 0, 214);
    paper.setColorAt(0, QColor(252, 248, 236));
    paper.setColorAt(1, QColor(236, 228, 206));
    p.fillRect(QRect(0, 0, 402, 214), paper);
    p.setPen(QColor(226, 214, 186));
    // Ruled lines at 30, 52 and so on to 206, which stays inside the frame's lower edge at 210.
    for (int y = 30; y < 214; y += 22)
        p.drawLine(12, y, 390, y);
    p.setPen(QPen(QColor(180, 150, 100), 2));
    p.drawRect(QRectF(4, 4, 394, 206));
    return image;
}

QImage DrawOkIcon()
{
    EnsureGuiApplication();
    QImage image(32, 32, QImage::Format_RGB32);
    // Without an alpha channel the corners around the disc need this opaque grey.
    image.fill(QColor(239, 239, 239));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 150, 70));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(9, 16.5), QPointF(14, 21.5), QPointF(23, 11)}));
    return image;
}

QImage DrawSetupButton()
{
    return SmallButton([](QPainter& p) {
        p.setPen(QColor(60, 60, 60));
        p.setBrush(QColor(150, 150, 160));
        p.drawEllipse(3, 3, 9, 9);
        // Filling the hub with the transparent colour punches a hole through the disc.
        p.setBrush(QColor(255, 0, 255));
        p.drawEllipse(6, 6, 3, 3);
        // Four teeth, each two pixels wide on the middle of a side and touching the image's edge.
        p.fillRect(7, 0, 2, 3, QColor(60, 60, 60));
        p.fillRect(7, 13, 2, 3, QColor(60, 60, 60));
        p.fillRect(0, 7, 3, 2, QColor(60, 60, 60));
        p.fillRect(13, 7, 3, 2, QColor(60, 60, 60));
    });
}

QImage DrawHelpButton()
{
    return SmallButton([](QPainter& p) {
        p.setPen(QColor(20, 60, 140));
        p.setBrush(QColor(60, 120, 210));
        // With the one-pixel outline a size of 15 covers pixels 0 to 15, the full button.
        p.drawEllipse(0, 0, 15, 15);
        p.setFont(PixelFont("DejaVu Sans", 12, true));
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "?");
    });
}

QImage DrawAboutButton()
{
    return SmallButton([](QPainter& p) {
        p.setPen(QColor(20, 100, 50));
        p.setBrush(QColor(60, 160, 90));
        p.drawEllipse(0, 0, 15, 15);
        // The dot and stem of an "i", made of rectangles so that no font is involved.
        p.fillRect(7, 3, 2, 2, Qt::white);
        p.fillRect(7, 6, 2, 7, Qt::white);
    });
}

QImage DrawExitButton()
{
    return SmallButton([](QPainter& p) {
        p.setPen(QColor(140, 20, 20));
        p.setBrush(QColor(210, 50, 50));
        p.drawRect(1, 1, 13, 13);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
    });
}

} // namespace zobu::mkdata
