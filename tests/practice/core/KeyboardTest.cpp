/*
 * Checks how key rectangles are read from a file of fixed-size records, how a character maps to a
 * key and a Shift, and how overlays are cut from a keyboard picture. The tests write small record
 * files into a temporary directory and read them back through ReadOnlyFile. Pictures carry known
 * colours at known places, so a pixel in an overlay tells where it was copied from. Records that
 * can't be read are reported through a callback, which the fixture counts.
 */
#include "platform/core/Errors.h"
#include "platform/core/ReadOnlyFile.h"
#include "practice/core/KeyRect.h"
#include "practice/core/KeyboardMap.h"
#include "practice/core/KeyboardOverlay.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zobu {
namespace {

// Record n of the numbered file is (n, n + 256, n + 512, n + 1000).
std::vector<KeyRect> NumberedRects(int count)
{
    // Values from 256 up need a second byte, and each field has its own offset, so swapped bytes
    // or fields would show: record 84 is (84, 340, 596, 1084).
    std::vector<KeyRect> rects;
    for (int n = 0; n < count; ++n)
        rects.push_back({n, n + 256, n + 512, n + 1000});
    return rects;
}

// GoogleTest builds a new fixture for each test, so the directory and the failure count start
// afresh every time.
class KeyboardTest : public testing::Test {
protected:
    ReadOnlyFile Kpf(const std::vector<KeyRect>& rects, const char* name = "ZOBU.KPF")
    {
        WriteFileBytes(dir_ / name, EncodeKeyRects(rects));
        return ReadOnlyFile(dir_ / name);
    }
    KeyRectFailure Count()
    {
        // The callback holds `this` and must not outlive the test; it also checks that each
        // failure carries the expected message.
        return [this](std::string_view message) {
            EXPECT_EQ(message, kTamperedMessage);
            ++failures_;
        };
    }
    TempDir dir_;
    int failures_ = 0;
};

TEST_F(KeyboardTest, ReadKeyRectReadsEachRecordOrReportsOnce)
{
    const auto full = Kpf(NumberedRects(kKeyRectCount));
    // A record is four 16-bit numbers, 8 bytes, so 680 bytes hold records 0 to 84, and 85 is the
    // first one past the end.
    EXPECT_EQ(full.Size(), 680u);
    const auto shortFile = Kpf(NumberedRects(kKeyRectCount - 1), "short.KPF");
    const struct {
        const ReadOnlyFile* file;
        int n;
        KeyRect expected;
        int failures;
    } cases[] = {
        {&full, 0, {0, 256, 512, 1000}, 0},  {&full, 49, {49, 305, 561, 1049}, 0},
        {&full, 84, {84, 340, 596, 1084}, 0}, {&full, 85, {}, 1},
        {&full, -1, {}, 1},                   {&shortFile, 83, {83, 339, 595, 1083}, 0},
        {&shortFile, 84, {}, 1},
    };
    for (const auto& c : cases) {
        failures_ = 0;
        EXPECT_EQ(ReadKeyRect(*c.file, c.n, Count()), c.expected) << c.n;
        EXPECT_EQ(failures_, c.failures) << c.n;
    }
    // The callback may be null: the result is the same empty rectangle, with nobody told.
    EXPECT_EQ(ReadKeyRect(full, 85, nullptr), KeyRect{});
    // 65536 is one more than a 16-bit field holds; it is refused rather than cut to 0.
    EXPECT_THROW(EncodeKeyRects({{0, 0, 65536, 1}}), ZobuError);
}

TEST_F(KeyboardTest, ReadKeyRectReadsTheFileOnEveryCall)
{
    const auto kpf = Kpf(NumberedRects(3));
    EXPECT_EQ(ReadKeyRect(kpf, 2, Count()), (KeyRect{2, 258, 514, 1002}));
    // The file is replaced while `kpf` stays the same object. Record 2 must change to the nines
    // and record 3, absent before, must appear, so neither contents nor size may be kept from an
    // earlier read.
    WriteFileBytes(dir_ / "ZOBU.KPF", EncodeKeyRects({{7, 7, 7, 7}, {8, 8, 8, 8}, {9, 9, 9, 9}, {1, 2, 3, 4}}));
    EXPECT_EQ(ReadKeyRect(kpf, 2, Count()), (KeyRect{9, 9, 9, 9}));
    EXPECT_EQ(ReadKeyRect(kpf, 3, Count()), (KeyRect{1, 2, 3, 4}));
    WriteFileBytes(dir_ / "ZOBU.KPF", "");
    EXPECT_EQ(ReadKeyRect(kpf, 0, Count()), KeyRect{});
    EXPECT_EQ(failures_, 1);
}

TEST(KeyboardMapTest, LookupKey)
{
    // Only the first character counts, so "ab" gives the key of "a". Empty text, control
    // characters and bytes above 0x7F give a default CharKey.
    const struct {
        std::string text;
        CharKey expected;
    } cases[] = {
        {"a", {26, kNoShift}},     {"A", {26, kRightShift}}, {":", {35, kLeftShift}}, {" ", {47, kNoShift}},
        {"\"", {36, kLeftShift}},  {"~", {0, kRightShift}},  {"|", {25, kLeftShift}}, {"=", {12, kNoShift}},
        {"ab", {26, kNoShift}},    {"", {}},                 {"\x1F", {}},            {"\x7F", {}},
        {"\xB0\xA1", {}},          {std::string(1, '\0'), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupKey(c.text), c.expected) << c.text;

    // Every printable character has a key; every key but the space bar carries exactly
    // one unshifted and one shifted character.
    int plain[48] = {}, shifted[48] = {};
    for (const CharKey& k : CharKeyTable) {
        // These are ASSERTs because the key indexes the two arrays of 48 just below.
        ASSERT_GE(k.key, 0);
        ASSERT_LT(k.key, 48);
        ++(k.shift == kNoShift ? plain : shifted)[k.key];
    }
    // Key 47 is the space bar. The counts come to 48 plain and 47 shifted characters, the 95
    // printable ones of ASCII.
    for (int key = 0; key < 48; ++key) {
        EXPECT_EQ(plain[key], 1) << key;
        EXPECT_EQ(shifted[key], key == 47 ? 0 : 1) << key;
    }
}

// A picture whose pixel (x, y) has the colour (x, y, 77).
QImage NumberedPicture(int w, int h)
{
    // Coordinates double as colour channels, so width and height must not exceed 256.
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgb(x, y, 77));
    return picture;
}

// The colour an overlay must show for picture pixel (x, y): each channel inverted, alpha still
// opaque.
QRgb Inverted(int x, int y) { return qRgb(255 - x, 255 - y, 255 - 77); }

TEST_F(KeyboardTest, HighlightKeyShowsInvertedKeyAndShift)
{
    std::vector<KeyRect> rects(50);
    rects[26] = {10, 5, 20, 15};   // a
    rects[48] = {0, 20, 30, 35};   // left Shift
    rects[49] = {60, 20, 90, 35};  // right Shift
    rects[25] = {95, 30, 120, 50}; // reaches past the picture
    const auto kpf = Kpf(rects);
    const QImage picture = NumberedPicture(100, 40);
    KeyOverlay key, shift;

    // "A" is key 26 with the right Shift, record 49. Right and bottom are exclusive and the
    // overlay sits 2 pixels further right and down: (10, 5, 20, 15) becomes 10 by 10 at (12, 7),
    // its last pixel taken from (19, 14).
    HighlightKey(kpf, picture, key, shift, "A", Count());
    EXPECT_EQ(key.geometry, QRect(12, 7, 10, 10));
    EXPECT_EQ(key.image.size(), QSize(10, 10));
    EXPECT_EQ(key.image.pixel(0, 0), Inverted(10, 5));
    EXPECT_EQ(key.image.pixel(9, 9), Inverted(19, 14));
    // HighlightKey shows and hides the Shift overlay itself but leaves the visibility of the key
    // overlay to its caller.
    EXPECT_FALSE(key.visible);
    EXPECT_TRUE(shift.visible);
    EXPECT_EQ(shift.geometry, QRect(62, 22, 30, 15));
    EXPECT_EQ(shift.image.pixel(29, 14), Inverted(89, 34));

    HighlightKey(kpf, picture, key, shift, "a", Count());
    EXPECT_FALSE(shift.visible);

    // No key: nothing changes.
    key.visible = true;
    HighlightKey(kpf, picture, key, shift, "\x01", Count());
    HighlightKey(kpf, picture, key, shift, "", Count());
    EXPECT_EQ(key.geometry, QRect(12, 7, 10, 10));
    EXPECT_TRUE(key.visible);
    EXPECT_FALSE(shift.visible);

    HighlightKey(kpf, picture, key, shift, "|", Count());  // cut at the picture's edge
    // Record 25 spans x 95 to 120 and y 30 to 50; the 100 by 40 picture leaves 5 by 10 of it.
    EXPECT_EQ(key.geometry, QRect(97, 32, 5, 10));
    EXPECT_EQ(key.image.pixel(4, 9), Inverted(99, 39));
    EXPECT_TRUE(shift.visible);
    EXPECT_EQ(failures_, 0);

    // "Z" needs record 37, which the file of 40 records holds, and record 49, which it lacks.
    const auto shortKpf = Kpf(std::vector<KeyRect>(40, KeyRect{1, 1, 3, 3}), "short.KPF");
    HighlightKey(shortKpf, picture, key, shift, "Z", Count());
    EXPECT_EQ(failures_, 1);
    // The unreadable Shift record leaves an overlay that is marked visible but has no image and no
    // area, while the key's own overlay is still made.
    EXPECT_TRUE(shift.visible);
    EXPECT_TRUE(shift.image.isNull());
    EXPECT_TRUE(shift.geometry.isEmpty());
    EXPECT_EQ(key.geometry, QRect(3, 3, 2, 2));
}

TEST_F(KeyboardTest, FrameKeyDrawsFiveRedRingsOverATransparentCopy)
{
    std::vector<KeyRect> rects(kKeyRectCount);
    // Letters start at record 60, so "Z" would be 60 + 25 = 85, one past the last record.
    rects[60] = {20, 10, 40, 30};  // A
    rects[61] = {5, 5, 9, 0};      // B: bottom 0, nothing to frame
    const auto kpf = Kpf(rects);
    QImage picture(200, 100, QImage::Format_RGB32);
    // Pixels of this background colour turn transparent in the copy. The one pixel set to another
    // colour must survive, at (30 - 20, 20 - 10) = (10, 10).
    picture.fill(kRootPictureBackground);
    picture.setPixel(30, 20, qRgb(1, 2, 3));
    const QRgb red = qRgb(255, 0, 0);

    KeyOverlay frame;
    int rings = 0;
    // The callback runs after each ring, while the frame is still hidden. Ring i colours column i
    // on the left, so `rings` serves as both the count and the column to look at.
    FrameKey(kpf, picture, frame, "A", Count(), [&] {
        // Ring i is drawn when the i-th callback runs, ring i + 1 not yet.
        EXPECT_FALSE(frame.visible);
        EXPECT_EQ(frame.image.pixel(rings, 10), red) << rings;
        EXPECT_NE(frame.image.pixel(rings + 1, 10), red) << rings;
        ++rings;
    });
    EXPECT_EQ(rings, kFrameRings);
    EXPECT_TRUE(frame.visible);
    EXPECT_EQ(frame.geometry, QRect(22, 12, 20, 20));
    // The frame is not symmetrical: red covers columns 0 to 4 on the left, but on the right it
    // starts at 16, with 15 still clear. Rows behave the same way.
    const struct {
        int x, y;
        QRgb expected;
    } pixels[] = {
        {0, 10, red},  {4, 10, red},  {16, 10, red}, {19, 10, red}, {10, 0, red}, {10, 4, red},
        {10, 16, red}, {10, 19, red}, {15, 10, qRgba(0, 0, 0, 0)},   {10, 15, qRgba(0, 0, 0, 0)},
        {5, 5, qRgba(0, 0, 0, 0)},    {10, 10, qRgb(1, 2, 3)},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(frame.image.pixel(p.x, p.y), p.expected) << p.x << "," << p.y;

    for (const char* letter : {"B", "", "Z"}) {  // no frame: bottom 0, no letter, no record
        KeyOverlay none;
        FrameKey(kpf, picture, none, letter, Count(), [&] { ADD_FAILURE() << letter; });
        EXPECT_FALSE(none.visible) << letter;
        EXPECT_TRUE(none.image.isNull()) << letter;
    }
    EXPECT_EQ(failures_, 1);  // "Z" needs record 85
}

TEST_F(KeyboardTest, FrameKeyOnADoubleSizePictureCopiesItsOwnPixels)
{
    std::vector<KeyRect> rects(kKeyRectCount);
    rects[60] = {20, 10, 40, 30};
    const auto kpf = Kpf(rects);
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.setDevicePixelRatio(2);
    picture.fill(kRootPictureBackground);
    // Logical pixel (30, 20) covers device pixels 60 to 61 by 40 to 41. Only its last one is
    // marked, so a copy scaled up from logical size would miss it; it lands at (61 - 40, 41 - 20)
    // = (21, 21).
    picture.setPixel(61, 41, qRgb(1, 2, 3));  // inside logical pixel (30, 20)

    KeyOverlay frame;
    FrameKey(kpf, picture, frame, "A", Count(), nullptr);
    EXPECT_EQ(frame.geometry, QRect(22, 12, 20, 20));  // the panel's coordinates stay logical
    ASSERT_EQ(frame.image.size(), QSize(40, 40));
    EXPECT_EQ(frame.image.devicePixelRatio(), 2);
    const QRgb red = qRgb(255, 0, 0);
    for (int x : {0, 1, 8, 9, 32, 33, 38, 39})  // the rings, two device pixels to a pixel
        EXPECT_EQ(frame.image.pixel(x, 20), red) << x;
    // Logical columns 5 and 15, the first clear ones inside the rings on either side.
    for (int x : {10, 11, 30, 31})
        EXPECT_EQ(frame.image.pixel(x, 20), qRgba(0, 0, 0, 0)) << x;
    EXPECT_EQ(frame.image.pixel(21, 21), qRgb(1, 2, 3));
    EXPECT_EQ(failures_, 0);
}

} // namespace
} // namespace zobu
