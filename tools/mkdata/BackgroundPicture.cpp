/*
 * Paints a 1024 by 768 landscape from back to front with a single painter: sky, sun, clouds, five
 * mountain layers with mist, then water with light streaks. One generator with a fixed seed feeds
 * the clouds, the ridges and the streaks in turn, so adding, dropping or moving a draw changes
 * everything random that is painted after it.
 */
#include "DeterministicRandom.h"
#include "GuiSupport.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace zobu::mkdata {
namespace {

// A ridge line from a few soft waves; higher layers are further away.
QPainterPath Ridge(int width, int height, double base, double amplitude, DeterministicRandom& random)
{
    double phases[4], lengths[4];
    for (int i = 0; i < 4; ++i) {
        // The phase runs from 0 to just under one full turn (6.283), and the wave length from 120
        // to 639 pixels.
        phases[i] = random.Below(1000) / 1000.0 * 6.283;
        lengths[i] = 120.0 + random.Below(520);
    }
    QPainterPath path;
    path.moveTo(0, height);
    for (int x = 0; x <= width; x += 4) {
        double y = 0;
        // Wave i is divided by i + 1, so the sum stays within 1 + 1/2 + 1/3 + 1/4, about 2.08.
        // With amplitude 30 a ridge strays at most some 62 pixels from its base.
        for (int i = 0; i < 4; ++i)
            y += std::sin(x / lengths[i] * 6.283 + phases[i]) / (i + 1);
        path.lineTo(x, base - amplitude * y);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

} // namespace

QImage DrawBackground()
{
    EnsureGuiApplication();
    const int w = 1024, h = 768;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h * 0.7);
    sky.setColorAt(0, QColor(122, 164, 206));
    sky.setColorAt(0.55, QColor(190, 212, 228));
    sky.setColorAt(1, QColor(246, 232, 206));
    p.fillRect(image.rect(), sky);
    // A low sun behind the haze.
    QRadialGradient sun(QPointF(w * 0.72, h * 0.46), 160);
    sun.setColorAt(0, QColor(255, 246, 220, 230));
    sun.setColorAt(0.25, QColor(255, 236, 200, 120));
    sun.setColorAt(1, QColor(255, 236, 200, 0));
    p.fillRect(image.rect(), sun);
    DeterministicRandom random(2005);
    // Soft clouds.
    for (int i = 0; i < 9; ++i) {
        const QPointF centre(random.Below(w), 40 + random.Below(h / 3));
        const double rx = 90 + random.Below(160), ry = 14 + random.Below(22);
        QRadialGradient cloud(centre, rx);
        cloud.setColorAt(0, QColor(255, 255, 255, 110));
        cloud.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(cloud);
        p.drawEllipse(centre, rx, ry);
    }
    // Mountain layers, far and pale to near and deep, with mist between them.
    const QColor layers[] = {{168, 186, 204}, {138, 160, 184}, {104, 132, 158}, {72, 104, 128}, {52, 82, 98}};
    for (int i = 0; i < 5; ++i) {
        // The bases step down the picture from 384 for the farthest layer to about 660 for the
        // nearest, so each later layer covers the foot of the one before.
        const double base = h * (0.50 + 0.09 * i);
        p.setBrush(layers[i]);
        // The ridges have no outline because the NoPen set in the cloud loop is still in force
        // here.
        p.drawPath(Ridge(w, h, base, 30 + 12 * i, random));
        QLinearGradient mist(0, base - 10, 0, base + 70);
        mist.setColorAt(0, QColor(236, 236, 232, 0));
        mist.setColorAt(0.6, QColor(236, 236, 232, 60));
        mist.setColorAt(1, QColor(236, 236, 232, 0));
        // The mist must follow its own ridge and come before the next one: it veils the foot of
        // this layer, and the nearer layer is then painted over it.
        p.fillRect(QRectF(0, base - 10, w, 80), mist);
    }
    // Still water in the foreground.
    QLinearGradient water(0, h * 0.9, 0, h);
    water.setColorAt(0, QColor(92, 124, 142));
    water.setColorAt(1, QColor(64, 92, 112));
    p.fillRect(QRectF(0, h * 0.9, w, h * 0.1), water);
    p.setPen(QPen(QColor(200, 214, 222, 90), 1));
    for (int i = 0; i < 24; ++i) {
        // 768 * 0.09 is cut to 69, so y lies between about 695 and 763: below the water's upper
        // edge at 691 and still inside the picture.
        const double y = h * 0.905 + random.Below(static_cast<uint32_t>(h * 0.09));
        const double x = random.Below(w);
        p.drawLine(QPointF(x, y), QPointF(x + 30 + random.Below(90), y));
    }
    return image;
}

} // namespace zobu::mkdata
