/*
 * Draws the pictures of the data set and checks the images themselves, without reference files.
 * Sizes are compared with a fixed table, bitmaps are encoded and loaded again, double-size copies
 * are shrunk and compared with their originals, and the two states of each toggle are compared
 * pixel by pixel. The picture lists pair a file name with a drawing function, and the name is what
 * links a picture to its expected size or to its double-size copy.
 */
#include "ImageFiles.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <map>

using namespace zobu::mkdata;

// Every picture has the size its window gives it and survives its own file format.
TEST(Pictures, SizesFitTheirPlacesAndFilesLoad)
{
    const std::map<std::string, QSize> sizes = {{"Keysd.bmp", {32, 32}}, {"NoKeysd.bmp", {32, 32}},
        {"yyy.bmp", {32, 32}}, {"yyn.bmp", {32, 32}}, {"Splash.bmp", {498, 246}}, {"About.bmp", {497, 246}},
        {"Emblem.bmp", {48, 48}}, {"Report.bmp", {402, 214}}, {"OkIcon.bmp", {32, 32}}, {"Setup16.bmp", {16, 16}},
        {"Help16.bmp", {16, 16}}, {"About16.bmp", {16, 16}}, {"Exit16.bmp", {16, 16}}, {"English32.bmp", {32, 32}},
        {"Roots32.bmp", {32, 32}}, {"Chinese32.bmp", {32, 32}}, {"Article32.bmp", {32, 32}}, {"Test32.bmp", {32, 32}}};
    // Equal counts catch a picture missing from the list and the lookup in the loop catches an
    // unknown one, as long as no name occurs twice. A new bitmap therefore needs an entry in the
    // table.
    ASSERT_EQ(BitmapPictures().size(), sizes.size());
    for (const PictureFile& picture : BitmapPictures()) {
        SCOPED_TRACE(picture.name);
        ASSERT_TRUE(sizes.contains(picture.name));
        const QImage image = picture.draw();
        EXPECT_EQ(image.size(), sizes.at(picture.name));
        const std::string bmp = EncodeBmp(image);
        // No format is named here, so Qt has to recognise the file from its first bytes.
        const QImage back = QImage::fromData(reinterpret_cast<const uchar*>(bmp.data()), static_cast<int>(bmp.size()));
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
    }
    const QImage background = DrawBackground();
    EXPECT_GE(background.width(), 800);
    EXPECT_GE(background.height(), 600);
}

// Each copy of twice the size has twice its picture's size and shows the same
// picture: shrunk to the smaller size it differs from it by a few levels at most.
TEST(Pictures, DoubleSizeCopiesShowTheirPictureAtTwiceTheSize)
{
    ASSERT_FALSE(DoubleSizePictures().empty());
    for (const PictureFile& large : DoubleSizePictures()) {
        SCOPED_TRACE(large.name);
        std::string name = large.name;
        name.replace(name.find("@2x"), 3, "");
        // The iterators come from separate calls, so BitmapPictures has to return the same lasting
        // list each time.
        const auto small = std::find_if(BitmapPictures().begin(), BitmapPictures().end(),
                                        [&name](const PictureFile& p) { return p.name == name; });
        ASSERT_NE(small, BitmapPictures().end());
        const QImage one = small->draw().convertToFormat(QImage::Format_RGB32);
        const QImage two = large.draw().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(two.size(), one.size() * 2);
        // Smooth scaling blends neighbouring pixels, so finer detail in the large copy costs
        // little; a shifted or different drawing costs much more.
        const QImage shrunk = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double difference = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                const QRgb a = one.pixel(x, y), b = shrunk.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        // The sum is averaged over three channels of every pixel. For a 32 by 32 picture that is
        // 3072 values, so the summed difference must stay below 24576.
        EXPECT_LT(difference / (3.0 * one.width() * one.height()), 8.0);
    }
}

// The on and off glyphs of each toggle differ clearly, not by a few pixels.
TEST(Pictures, TogglesLookDifferentWhenOff)
{
    const std::pair<QImage, QImage> toggles[] = {{DrawKeySoundOn(), DrawKeySoundOff()}, {DrawMusicOn(), DrawMusicOff()}};
    for (const auto& [on, off] : toggles) {
        int differing = 0;
        // The off glyph is read at the on glyph's coordinates, so both must have the same size.
        for (int y = 0; y < on.height(); ++y)
            for (int x = 0; x < on.width(); ++x)
                differing += on.pixel(x, y) != off.pixel(x, y);
        // More than a tenth of the pixels must differ; with integer division a 32 by 32 glyph
        // needs at least 103.
        EXPECT_GT(differing, on.width() * on.height() / 10);
    }
}
