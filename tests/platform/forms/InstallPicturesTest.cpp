#include "platform/forms/InstallPictures.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace zobu;

// Shown at more than one screen pixel to a pixel, a picture comes from its copy of
// twice the size where there is one, at the same size in the window.
TEST(InstallPictures, TwiceTheSizeWhereTheScreenWantsIt)
{
    TempDir dir;
    const auto save = [&dir](const char* name, int side, QColor colour) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(colour);
        image.save(QString::fromStdString((dir.path() / name).string()), "BMP");
    };
    save("Emblem.bmp", 10, Qt::red);
    save("Emblem@2x.bmp", 20, Qt::blue);
    save("Report.bmp", 10, Qt::green);
    const struct {
        const char* name;
        qreal scale;
        QColor colour;
        qreal ratio;
    } cases[] = {
        {"Emblem.bmp", 1, Qt::red, 1}, {"Emblem.bmp", 2, Qt::blue, 2}, {"Emblem.bmp", 1.25, Qt::blue, 2},
        {"Report.bmp", 2, Qt::green, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.scale));
        const QPixmap p = InstallPicture(dir.path(), c.name, c.scale);
        EXPECT_EQ(p.deviceIndependentSize(), QSizeF(10, 10));
        EXPECT_EQ(p.devicePixelRatio(), c.ratio);
        EXPECT_EQ(p.toImage().pixelColor(0, 0), c.colour);
    }
    EXPECT_EQ(DoubleSizeName("Splash.bmp"), "Splash@2x.bmp");
}
