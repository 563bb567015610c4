/*
 * Checks where the main window and its lesson buttons are placed and which colours a gradient
 * gives its pixels. The calls take plain numbers and images, so no window is opened. The expected
 * values pin down rounding and the borders between cases.
 */
#include "platform/core/Gradient.h"
#include "app/core/MainLayout.h"

#include <gtest/gtest.h>

using namespace zobu;

TEST(MainLayout, SizeAndPlaceForEachScreen)
{
    struct Case { QSize screen; bool warn; QRect frame; };
    // From 800 by 600 up the frame is 800 by 580; 799 by 599 already gets the small one. It is
    // centred on the larger screens, (1024 - 800) / 2 = 112 and (768 - 580) / 2 = 94, but 1024 by
    // 600 keeps it at the origin.
    const Case cases[] = {
        {{1024, 768}, false, {112, 94, 800, 580}},
        {{800, 600}, false, {0, 0, 800, 580}},
        {{640, 480}, true, {0, 0, 640, 460}},
        {{1024, 600}, false, {0, 0, 800, 580}}, // small in one direction only
        {{799, 599}, true, {0, 0, 640, 460}},
        {{1920, 1080}, false, {560, 250, 800, 580}},
    };
    for (const auto& c : cases) {
        const MainWindowPlacement p = PlaceMainWindow(c.screen);
        EXPECT_EQ(NeedsResolutionWarning(c.screen), c.warn) << c.screen.width();
        EXPECT_EQ(p.frame, c.frame) << c.screen.width();
        EXPECT_EQ(p.minimumFrame, c.frame.size());
        EXPECT_EQ(p.client, c.frame.size() - kFrameExtra);
    }
}

TEST(MainLayout, LessonButtonPositions)
{
    // Index 8 gives 131 + 8 * 30 = 371. With 1 as first argument another 15 is added: 11 + 15 + 3
    // * 30 = 116.
    EXPECT_EQ(LessonButtonPos(3, 131, 8, 25, 11), QPoint(11, 371));
    EXPECT_EQ(LessonButtonPos(1, 11, 0, 25, 11), QPoint(11, 26));
    EXPECT_EQ(LessonButtonPos(1, 11, 3, 25, 11), QPoint(11, 116));
    EXPECT_EQ(LessonButtonPos(2, 71, 1, 25, 11), QPoint(11, 101));
    EXPECT_EQ(LessonButtonPos(4, 191, 1, 59, 10), QPoint(10, 266));
}

TEST(Gradient, NavyToWhitePixels)
{
    QImage img(103, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    PaintGradient(img, 0, RgbColour(0, 0, 128), RgbColour(255, 255, 255));
    // step red = 255/103 = 2.4757..., step blue = 127/103 = 1.2330...
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 128));
    EXPECT_EQ(img.pixelColor(50, 19), QColor(123, 123, 189)); // trunc(50*2.4757)=123, 128+trunc(61.65)=189
    // The step divides by the width, not by width - 1, so the last column stops short of white:
    // trunc(102 * 2.4757) = 252.
    EXPECT_EQ(img.pixelColor(102, 7), QColor(252, 252, 253));
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(img.pixelColor(40, y), img.pixelColor(40, 0));

    QImage rows(10, 4, QImage::Format_RGB32);
    PaintGradient(rows, 1, RgbColour(255, 0, 0), RgbColour(0, 0, 0));
    EXPECT_EQ(rows.pixelColor(9, 1), QColor(192, 0, 0)); // 255 + trunc(-63.75) = 192
    EXPECT_EQ(rows.pixelColor(0, 3), QColor(64, 0, 0)); // 255 + trunc(-191.25)

    QImage untouched(4, 4, QImage::Format_RGB32);
    untouched.fill(Qt::green);
    // Direction 2 is neither columns (0) nor rows (1), so the image must stay as filled.
    PaintGradient(untouched, 2, 0, 0xFFFFFF);
    EXPECT_EQ(untouched.pixelColor(1, 1), QColor(Qt::green));
}
