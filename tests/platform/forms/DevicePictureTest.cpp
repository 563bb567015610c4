#include "platform/forms/DevicePicture.h"

#include <gtest/gtest.h>

using namespace zobu;

namespace {

QColor ShownAt(QWidget& w, QPoint p)
{
    QImage shown(w.size(), QImage::Format_RGB32);
    shown.fill(Qt::magenta);
    w.render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
    return shown.pixelColor(p);
}

// A picture shows its fill colour before anyone draws into it, its image is made at its
// size in that colour on first use, and a new place gives a new image in the new colour.
TEST(DevicePictureTest, FillShowsUntilDrawnAndEachPlaceStartsAfresh)
{
    QWidget parent;
    DevicePicture picture(&parent, "Picture", QRect(5, 5, 40, 20), Qt::blue);
    EXPECT_EQ(ShownAt(picture, {39, 19}), QColor(Qt::blue));
    ASSERT_EQ(picture.Image().deviceIndependentSize(), QSizeF(40, 20));
    EXPECT_EQ(picture.Image().pixelColor(0, 0), QColor(Qt::blue));
    picture.Image().setPixelColor(3, 4, Qt::red);
    EXPECT_EQ(ShownAt(picture, {3, 4}), QColor(Qt::red));

    picture.Place(QRect(0, 0, 30, 10), Qt::green);
    EXPECT_EQ(ShownAt(picture, {3, 4}), QColor(Qt::green));
    EXPECT_EQ(picture.Image().deviceIndependentSize(), QSizeF(30, 10));
    EXPECT_EQ(picture.Image().pixelColor(3, 4), QColor(Qt::green));
}

} // namespace
