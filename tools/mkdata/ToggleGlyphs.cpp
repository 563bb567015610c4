/*
 * Draws the on and off pictures of two sound switches, a key cap and a pair of notes, on 32 by 32
 * images. Canvas prepares the background, and KeyCap and Notes paint the symbol in colour or grey,
 * then add blue sound waves or a red mark. The marks change the painter's pen, so they come last
 * and lie on top.
 */
#include "GuiSupport.h"
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace zobu::mkdata {
namespace {

const QColor ButtonFace{239, 239, 239};
const QColor Off{150, 150, 150};

QImage Canvas()
{
    // Comes before any painting because Qt needs a GUI application object to draw text.
    EnsureGuiApplication();
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(ButtonFace);
    return image;
}

// Sound waves to the right of a source.
void Waves(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree from three o'clock, so each arc spans 50 degrees
    // either side of it. Both circles are centred on (21, 16).
    for (int r : {6, 11})
        p.drawArc(QRectF(21 - r, 16 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
}

void RedCross(QPainter& p)
{
    p.setPen(QPen(QColor(210, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // Sits to the right of the key cap, whose edge lies at x = 18.5.
    p.drawLine(QPointF(20, 10), QPointF(29, 19));
    p.drawLine(QPointF(29, 10), QPointF(20, 19));
}

// A key cap with a letter, the picture of the key sound.
QImage KeyCap(bool on)
{
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge = on ? QColor(40, 70, 120) : Off;
    p.setPen(QPen(edge, 1.5));
    p.setBrush(on ? QColor(250, 236, 150) : QColor(222, 222, 222));
    p.drawRoundedRect(QRectF(2.5, 8.5, 16, 16), 3, 3);
    p.setFont(PixelFont("DejaVu Sans", 11, true));
    p.setPen(edge);
    // The box is one pixel lower in height than the cap, which lifts the letter by half a pixel.
    p.drawText(QRectF(2.5, 8.5, 16, 15), Qt::AlignCenter, "A");
    if (on)
        Waves(p, QColor(30, 120, 200));
    else
        RedCross(p);
    return image;
}

// Two joined eighth notes, the picture of the music.
QImage Notes(bool on)
{
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = on ? QColor(20, 120, 60) : Off;
    // Without a pen the shapes get no outline and keep their exact size.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QRectF(2, 21, 8, 6));
    p.drawEllipse(QRectF(12, 18, 8, 6));
    // Each stem overlaps the right side of its note head, so the two join without a gap.
    p.fillRect(QRectF(8.5, 7, 1.8, 17), ink);
    p.fillRect(QRectF(18.5, 4, 1.8, 17), ink);
    QPainterPath beam;
    // The beam runs from the left edge of the first stem to the right edge of the second, 8.5 to
    // 20.3, and starts at their tops.
    beam.moveTo(8.5, 7);
    beam.lineTo(20.3, 4);
    beam.lineTo(20.3, 8);
    beam.lineTo(8.5, 11);
    beam.closeSubpath();
    p.drawPath(beam);
    if (on) {
        p.setPen(QPen(QColor(30, 120, 200), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(17, 9, 12, 14), -50 * 16, 100 * 16);
    } else {
        p.setPen(QPen(QColor(210, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(28, 28));
    }
    return image;
}

} // namespace

QImage DrawKeySoundOn() { return KeyCap(true); }
QImage DrawKeySoundOff() { return KeyCap(false); }
QImage DrawMusicOn() { return Notes(true); }
QImage DrawMusicOff() { return Notes(false); }

} // namespace zobu::mkdata
