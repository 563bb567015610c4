#include "KeyboardLayout.h"
#include "KeyboardPictures.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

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
        for (const QPoint& p : outside)
            if (picture.rect().contains(p))
                EXPECT_EQ(picture.pixelColor(p), background) << p.x() << "," << p.y();
    }
}

Glyph FullGlyph()
{
    Glyph g;
    g.fill(0xFF);
    return g;
}

// A root glyph font with `count(i)` full glyphs on key i.
std::string FontFixture(int (*count)(int))
{
    const std::string keys = "GFDSAHJKLMTREWQYUIOPNBVCX";
    std::string font(10610 + 128, '\0');
    for (int i = 0; i < 25; ++i) {
        font[2 * i] = keys[i];
        font[2 * i + 1] = static_cast<char>(count(i));
        for (int n = 0; n < count(i); ++n)
            std::fill_n(font.begin() + 50 + (i * 12 + n) * 32, 32, '\xFF');
    }
    return font;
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
            << FontFixture([](int i) { return i == 0 ? 11 : i % 4; });
    }
    const RootsByLetter roots = ReadRootGlyphs(dir / "ZOBU.ZGF");
    EXPECT_EQ(roots['G' - 'A'].size(), 11u);
    EXPECT_EQ(roots['F' - 'A'].size(), 1u);
    EXPECT_TRUE(roots['D' - 'A'].front() == FullGlyph());
    const QImage picture = DrawRootKeyboard(roots);
    ASSERT_EQ(picture.size(), RootKeyboardSize);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(208, 207, 192));
    ExpectRectanglesMatchPicture(picture, EncodeKeyPositions(), 60, 84, RootBackground);
    // Root pixels land inside their own key: count the glyph colour per key.
    for (const KeyCap& key : RootKeys()) {
        if (key.record < 0)
            continue;
        int inked = 0;
        for (int y = key.rect.top(); y <= key.rect.bottom(); ++y)
            for (int x = key.rect.left(); x <= key.rect.right(); ++x)
                inked += picture.pixel(x, y) == qRgb(20, 20, 20);
        EXPECT_EQ(inked, 256 * static_cast<int>(roots[key.record - FirstRootKeyRecord].size()))
            << key.upper.toStdString();
    }
}

TEST(KeyboardPictures, BrokenFontIsRefused)
{
    TempDir dir;
    std::string font = FontFixture([](int) { return 2; });
    const struct {
        std::string bytes;
    } cases[] = {{font.substr(0, 900)}, {std::string(font).replace(0, 1, "Z")},
        {std::string(font).replace(1, 1, std::string(1, '\x0D'))}};
    for (const auto& c : cases) {
        {
            std::ofstream(dir / "ZOBU.ZGF", std::ios::binary | std::ios::trunc) << c.bytes;
        }
        EXPECT_THROW(ReadRootGlyphs(dir / "ZOBU.ZGF"), zobu::FileError);
    }
}
