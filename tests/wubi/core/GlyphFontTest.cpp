#include "platform/core/Errors.h"
#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/GlyphDraw.h"
#include "wubi/core/GlyphFont.h"
#include "wubi/core/WubiKeys.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zobu {
namespace {

TEST(GlyphFontTest, AddressOfEveryKindOfCode)
{
    const struct {
        const char* code;
        std::optional<std::int64_t> offset;
        int size;
    } cases[] = {
        {"1101", 50, 32},    {"5512", 9618, 32},  {"1100", 9650, 64}, {"5300", 10546, 64},
        {"0100", 10610, 64}, {"0200", 10674, 64}, {"0107", 10610, 64}, {"2312", 50 + 32 * (60 + 24 + 11), 32},
        // names no glyph
        {"0000", {}, 0}, {"1113", {}, 0}, {"1400", {}, 0}, {"6101", {}, 0}, {"1601", {}, 0},
        {"11a1", {}, 0}, {"110", {}, 0},  {"11011", {}, 0}, {"", {}, 0},
    };
    for (const auto& c : cases) {
        const auto address = GlyphAddressOf(c.code);
        ASSERT_EQ(address.has_value(), c.offset.has_value()) << c.code;
        if (address) {
            EXPECT_EQ(address->offset, *c.offset) << c.code;
            EXPECT_EQ(address->size, c.size) << c.code;
        }
    }
}

// A font whose every glyph carries its own number in its first two bytes.
GlyphFont NumberedFont()
{
    GlyphFont font;
    for (int k = 0; k < kWubiKeyCount; ++k) {
        font.rootCounts[k] = 8;
        for (int n = 0; n < kMaxRootsPerKey; ++n)
            font.roots[k][n] = {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(n + 1)};
    }
    for (int i = 0; i < kIdentMarkCount; ++i)
        font.identMarks[i] = {0xE0, static_cast<std::uint8_t>(i)};
    font.marks = {{0xF0, 1}, {0xF0, 2}, {0xF0, 3}};
    return font;
}

TEST(GlyphFontTest, WrittenFontReadsBack)
{
    TempDir dir;
    const std::string bytes = EncodeGlyphFont(NumberedFont());
    ASSERT_EQ(bytes.size(), 10610u + 3 * 64);
    WriteFileBytes(dir / "ZOBU.ZGF", bytes);
    // The same font cut inside mark 2.
    WriteFileBytes(dir / "short.ZGF", bytes.substr(0, 10610 + 64 + 10));
    const ReadOnlyFile font(dir / "ZOBU.ZGF");
    const ReadOnlyFile shortFont(dir / "short.ZGF");

    const auto keys = ReadGlyphKeyTable(font);
    ASSERT_TRUE(keys);
    EXPECT_EQ((*keys)[0].letter, 'G');
    EXPECT_EQ((*keys)[24].letter, 'X');
    EXPECT_EQ((*keys)[24].rootCount, 8);

    const struct {
        const ReadOnlyFile* file;
        const char* code;
        int size;
        std::uint8_t first, second;
    } cases[] = {
        {&font, "1101", 32, 0, 1},       {&font, "5512", 32, 24, 12},   {&font, "3407", 32, 13, 7},
        {&font, "1100", 64, 0xE0, 0},    {&font, "5300", 64, 0xE0, 14}, {&font, "0200", 64, 0xF0, 2},
        {&font, "0399", 64, 0xF0, 3},    {&font, "0400", 64, 0, 0},     {&font, "1113", 32, 0, 0},
        {&shortFont, "0100", 64, 0xF0, 1}, {&shortFont, "0200", 64, 0, 0},
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, 64> buffer;
        buffer.fill(0x55);
        EXPECT_EQ(ReadGlyph(*c.file, c.code, buffer), c.size) << c.code;
        EXPECT_EQ(buffer[0], c.first) << c.code;
        EXPECT_EQ(buffer[1], c.second) << c.code;
        EXPECT_EQ(buffer[40], 0) << c.code;  // nothing of an earlier glyph stays
    }

    GlyphFont bad = NumberedFont();
    bad.rootCounts[3] = 13;
    EXPECT_THROW(EncodeGlyphFont(bad), ZobuError);
    bad = NumberedFont();
    bad.marks.resize(1);
    EXPECT_THROW(EncodeGlyphFont(bad), ZobuError);
}

struct Bit {
    int layer, col, row;
};
struct Pixel {
    int col, row;
    QColor colour;
};

TEST(GlyphFontTest, DrawGlyphFollowsLayerPriority)
{
    const QColor lime(0, 255, 0), green(0, 128, 0), outside(255, 0, 255);
    std::vector<Bit> allLayer1;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            allLayer1.push_back({1, c, r});
    const struct {
        const char* name;
        std::vector<Bit> bits;
        int size;
        bool shadow;
        std::vector<Pixel> expected;  // cell coordinates; (17, 17) lies outside the cell
    } cases[] = {
        {"full layer 1 with shadow", allLayer1, 32, true,
         {{0, 0, lime}, {15, 15, lime}, {16, 1, Qt::black}, {16, 16, Qt::black}, {1, 16, Qt::black},
          {16, 0, kButtonFace}, {0, 16, kButtonFace}, {17, 17, outside}}},
        {"full layer 1 without shadow", allLayer1, 32, false, {{15, 15, lime}, {16, 16, kButtonFace}}},
        {"layer 1 beats shadow", {{1, 2, 2}, {1, 3, 3}}, 32, true,
         {{2, 2, lime}, {3, 3, lime}, {4, 4, Qt::black}, {3, 2, kButtonFace}}},
        {"layer 2 with shadow is green", {{1, 3, 3}, {2, 3, 3}, {2, 5, 5}, {1, 7, 7}, {2, 8, 8}}, 64, true,
         {{3, 3, green}, {4, 4, Qt::black}, {5, 5, green}, {8, 8, green}, {6, 6, kButtonFace}}},
        {"layer 2 without shadow is black", {{1, 3, 3}, {2, 3, 3}, {2, 5, 5}}, 64, false,
         {{3, 3, Qt::black}, {5, 5, Qt::black}, {4, 4, kButtonFace}}},
        {"layer 2 of a one-layer glyph is not read", {{1, 3, 3}}, 32, true, {{3, 3, lime}}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> glyph(static_cast<std::size_t>(c.size), 0);
        for (const Bit& b : c.bits)
            SetGlyphPixel(glyph, b.layer, b.col, b.row);
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(outside);
        // An earlier glyph in the same cell leaves nothing behind.
        const std::vector<std::uint8_t> earlier(64, 0xFF);
        DrawGlyph(image, 5, 6, earlier, Qt::red, true, Qt::blue);
        DrawGlyph(image, 5, 6, glyph, lime, c.shadow, Qt::black);
        for (const Pixel& p : c.expected)
            EXPECT_EQ(image.pixelColor(5 + p.col, 6 + p.row), p.colour) << c.name << " at " << p.col << "," << p.row;
    }
}

TEST(GlyphFontTest, DrawGlyphAtImageEdgeKeepsInside)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::vector<std::uint8_t> full(32, 0xFF);
    DrawGlyph(image, 4, -3, full, Qt::black, true, Qt::gray);
    DrawGlyph(image, -20, 50, full, Qt::black, true, Qt::gray);
    EXPECT_EQ(image.pixelColor(4, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(3, 0), QColor(Qt::white));
}

// On a screen with more device pixels per pixel the cell has as many more pixels: a
// stair of single pixels is drawn as a smooth diagonal, not as enlarged squares.
TEST(GlyphFontTest, GlyphCellFollowsTheDevicePixelRatio)
{
    std::vector<std::uint8_t> stair(32, 0);
    for (int i = 2; i <= 6; ++i)
        SetGlyphPixel(stair, 1, i, i);
    const GlyphColours colours{Qt::black, true, Qt::white, kButtonFace};
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        const QImage cell = GlyphCellImage(stair, colours, ratio);
        EXPECT_EQ(cell.size(), QSize(1, 1) * qRound(kGlyphCell * ratio)) << ratio;
        EXPECT_EQ(cell.devicePixelRatio(), ratio);
    }
    // At ratio 1 the cell is the glyph's own pixels.
    QImage exact(kGlyphCell, kGlyphCell, QImage::Format_RGB32);
    DrawGlyph(exact, 0, 0, stair, Qt::black, true, Qt::white);
    EXPECT_EQ(GlyphCellImage(stair, colours, 1.0), exact);

    // At ratio 2 the middle of a stair step is solid, the step's inner corner is partly
    // filled toward the diagonal and its outer corner partly cut.
    const QImage twice = GlyphCellImage(stair, colours, 2.0);
    EXPECT_EQ(twice.pixelColor(8, 8), QColor(Qt::black));
    const QColor inner = twice.pixelColor(8, 7); // logical (4, 3.5): clear, between two steps
    EXPECT_NE(inner, kButtonFace);
    EXPECT_NE(inner, QColor(Qt::black));
    EXPECT_NE(twice.pixelColor(9, 8), QColor(Qt::black)); // outer corner of step (4, 4) toward (5, 3)
}

// Drawn into an image of device pixel ratio 2, a glyph fills its cell's device pixels:
// its pixels cover device pixels from (2x, 2y) to (2x + 31, 2y + 31), its shadow lies to
// the right.
TEST(GlyphFontTest, DrawGlyphIntoDeviceImageUsesDevicePixels)
{
    QImage image(80, 80, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    const std::vector<std::uint8_t> full(32, 0xFF);
    DrawGlyph(image, 5, 6, full, Qt::black, true, Qt::red);
    EXPECT_EQ(image.pixelColor(12, 14), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(40, 42), QColor(Qt::black));
    // The glyph's outer corner is cut on the diagonal: part face, part ink.
    EXPECT_NE(image.pixelColor(10, 12), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(43, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(44, 46), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(9, 11), QColor(Qt::white));
}

} // namespace
} // namespace zobu
