#include "KeyboardLayout.h"
#include "KeyboardPictures.h"

#include "common/TempDir.h"
#include "platform/core/Errors.h"
#include "wubi/core/GlyphFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace zobu::mkdata;

namespace {

QRect RecordRect(const std::string& kpf, int n)
{
    auto at = [&](int i) {
        return static_cast<unsigned char>(kpf[8 * n + i]) + 256 * static_cast<unsigned char>(kpf[8 * n + i + 1]);
    };
    return QRect(QPoint(at(0), at(2)), QPoint(at(4) - 1, at(6) - 1));
}

// Every record's rectangle lies inside its picture, its border pixels are the
// key outline drawn there, and the pixels just outside it are background.
void ExpectRectanglesMatchPicture(const QImage& picture, const std::string& kpf, int first, int last,
    const QColor& background)
{
    for (int n = first; n <= last; ++n) {
        SCOPED_TRACE("record " + std::to_string(n));
        const QRect r = RecordRect(kpf, n);
        ASSERT_TRUE(picture.rect().contains(r));
        for (int x = r.left(); x <= r.right(); ++x) {
            EXPECT_EQ(picture.pixelColor(x, r.top()), KeyOutline);
            EXPECT_EQ(picture.pixelColor(x, r.bottom()), KeyOutline);
        }
        for (int y = r.top(); y <= r.bottom(); ++y) {
            EXPECT_EQ(picture.pixelColor(r.left(), y), KeyOutline);
            EXPECT_EQ(picture.pixelColor(r.right(), y), KeyOutline);
        }
        EXPECT_NE(picture.pixelColor(r.center()), background);
        const QPoint outside[] = {{r.left() - 1, r.center().y()}, {r.right() + 1, r.center().y()},
            {r.center().x(), r.top() - 1}, {r.center().x(), r.bottom() + 1}};
        for (const QPoint& p : outside) {
            if (picture.rect().contains(p)) {
                EXPECT_EQ(picture.pixelColor(p), background) << p.x() << "," << p.y();
            }
        }
    }
}

// A root glyph font with count(k) roots on key k, every pixel of each set.
std::string FontFixture(int (*count)(int))
{
    zobu::GlyphFont font;
    font.marks.resize(2);
    for (int k = 0; k < 25; ++k) {
        font.rootCounts[k] = count(k);
        for (auto& glyph : font.roots[k])
            glyph.fill(0xFF);
    }
    return zobu::EncodeGlyphFont(font);
}

} // namespace

TEST(KeyPositions, RecordsFollowTheCharacterTableAndLeaveTheGapEmpty)
{
    const std::string kpf = EncodeKeyPositions();
    ASSERT_EQ(kpf.size(), 680u);
    for (int n = 50; n < 60; ++n)
        EXPECT_EQ(kpf.substr(8 * n, 8), std::string(8, '\0')) << n;
    // Unshifted characters of records 0..46 in record order, then the space bar.
    const std::string order = "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./";
    std::string seen(48, '?');
    for (const KeyCap& key : EnglishKeys())
        if (key.record >= 0 && key.record < 47)
            seen[key.record] = key.lower.toLatin1().at(0);
        else if (key.record == 47)
            seen[47] = ' ';
    EXPECT_EQ(seen, order + " ");
    EXPECT_LT(RecordRect(kpf, LeftShiftRecord).right(), RecordRect(kpf, 37).left());
    EXPECT_GT(RecordRect(kpf, RightShiftRecord).left(), RecordRect(kpf, 46).right());
}

TEST(KeyboardPictures, EnglishPictureAndRectanglesAgree)
{
    const QImage picture = DrawEnglishKeyboard();
    ASSERT_EQ(picture.size(), EnglishKeyboardSize);
    ExpectRectanglesMatchPicture(picture, EncodeKeyPositions(), 0, 49, EnglishBackground);
}

TEST(KeyboardPictures, RootPictureAndRectanglesAgreeAndShowTheRoots)
{
    TempDir dir;
    {
        std::ofstream(dir / "ZOBU.ZGF", std::ios::binary)
            << FontFixture([](int i) { return i == 0 ? 12 : i % 4; });
    }
    const RootsByLetter roots = ReadRootGlyphs(dir / "ZOBU.ZGF");
    EXPECT_EQ(roots['G' - 'A'].size(), 12u);
    EXPECT_EQ(roots['F' - 'A'].size(), 1u);
    EXPECT_EQ(roots['D' - 'A'].front()[31], 0xFF);
    const QImage picture = DrawRootKeyboard(roots);
    ASSERT_EQ(picture.size(), RootKeyboardSize);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(208, 207, 192));
    ExpectRectanglesMatchPicture(picture, EncodeKeyPositions(), 60, 84, RootBackground);
    // Every root of a key is drawn whole inside that key and apart from the
    // others: a fully set glyph inks a 13 x 13 cell, the key-name root in red.
    for (const KeyCap& key : RootKeys()) {
        if (key.record < 0)
            continue;
        int keyName = 0, others = 0;
        for (int y = key.rect.top(); y <= key.rect.bottom(); ++y)
            for (int x = key.rect.left(); x <= key.rect.right(); ++x) {
                keyName += picture.pixelColor(x, y) == KeyNameInk;
                others += picture.pixelColor(x, y) == RootInk;
            }
        const int count = static_cast<int>(roots[key.record - FirstRootKeyRecord].size());
        EXPECT_EQ(keyName, count > 0 ? 169 : 0) << key.upper.toStdString();
        EXPECT_EQ(others, 169 * std::max(0, count - 1)) << key.upper.toStdString();
    }
}

TEST(KeyboardPictures, DoubleSizeRootPictureKeepsTheLayoutAndInksEveryRoot)
{
    TempDir dir;
    {
        std::ofstream(dir / "ZOBU.ZGF", std::ios::binary) << FontFixture([](int i) { return i == 0 ? 12 : i % 4; });
    }
    const RootsByLetter roots = ReadRootGlyphs(dir / "ZOBU.ZGF");
    const QImage single = DrawRootKeyboard(roots);
    const QImage twice = DrawRootKeyboard(roots, 2);
    ASSERT_EQ(twice.size(), RootKeyboardSize * 2);
    EXPECT_EQ(twice.devicePixelRatio(), 2);
    for (const KeyCap& key : RootKeys()) {
        // Key outlines fall on the same places, two device pixels to a pixel.
        for (const QPoint corner : {key.rect.topLeft(), key.rect.bottomRight()})
            EXPECT_EQ(twice.pixelColor(corner * 2), single.pixelColor(corner)) << key.upper.toStdString();
        if (key.record < 0)
            continue;
        // A fully set glyph fills its 26 x 26 device pixels with ink but for its smoothed
        // corners, each glyph apart from the others.
        int keyName = 0, others = 0;
        const QRect area(key.rect.topLeft() * 2, key.rect.size() * 2);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                keyName += twice.pixelColor(x, y) == KeyNameInk;
                others += twice.pixelColor(x, y) == RootInk;
            }
        const int count = static_cast<int>(roots[key.record - FirstRootKeyRecord].size());
        const int rest = std::max(0, count - 1);
        EXPECT_NEAR(keyName, count > 0 ? 672 : 0, 4) << key.upper.toStdString();
        EXPECT_NEAR(others, 672 * rest, 4 * rest) << key.upper.toStdString();
    }
}

TEST(KeyboardPictures, BrokenFontIsRefused)
{
    TempDir dir;
    const std::string font = FontFixture([](int) { return 2; });
    // Too short, a wrong key letter, more than 12 roots on a key.
    for (const std::string& bytes : {font.substr(0, 900), std::string(font).replace(0, 1, "Z"),
             std::string(font).replace(1, 1, std::string(1, '\x0D'))}) {
        {
            std::ofstream(dir / "ZOBU.ZGF", std::ios::binary | std::ios::trunc) << bytes;
        }
        EXPECT_THROW(ReadRootGlyphs(dir / "ZOBU.ZGF"), zobu::FileError);
    }
}
