/*
 * Maps four-digit root codes to byte ranges of the font file, loads glyphs from them, and tests or
 * sets single pixels of a glyph in memory. GlyphAddressOf computes the offsets for ReadGlyph,
 * while EncodeGlyphFont produces the same regions by appending them in order, so a layout change
 * must be made in both. The two pixel functions share PixelByte for bounds checks and PixelMask
 * for the bit.
 */
#include "wubi/core/GlyphFont.h"

#include "platform/core/Errors.h"
#include "wubi/core/WubiKeys.h"

#include <algorithm>
#include <cctype>

namespace zobu {
namespace {

// Layer 2, column 9, row 3 gives 32 + 6 + 1 = byte 39, and PixelMask picks bit 0x40 in it. A
// 32-byte glyph has no byte 39, so the result is empty: reads see a clear pixel and writes do
// nothing.
std::optional<std::size_t> PixelByte(std::size_t glyphSize, int layer, int col, int row)
{
    if (layer < 1 || layer > 2 || col < 0 || col >= kGlyphSide || row < 0 || row >= kGlyphSide)
        return std::nullopt;
    const std::size_t index = static_cast<std::size_t>((layer - 1) * kLayerBytes + row * 2 + col / 8);
    if (index >= glyphSize)
        return std::nullopt;
    return index;
}

std::uint8_t PixelMask(int col) { return static_cast<std::uint8_t>(0x80u >> (col % 8)); }

// The cast matters because isdigit is undefined for negative char values.
int Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : -1; }

} // namespace

bool GlyphPixel(std::span<const std::uint8_t> glyph, int layer, int col, int row)
{
    const auto i = PixelByte(glyph.size(), layer, col, row);
    return i && (glyph[*i] & PixelMask(col)) != 0;
}

void SetGlyphPixel(std::span<std::uint8_t> glyph, int layer, int col, int row, bool on)
{
    const auto i = PixelByte(glyph.size(), layer, col, row);
    if (!i)
        return;
    if (on)
        glyph[*i] |= PixelMask(col);
    else
        glyph[*i] &= static_cast<std::uint8_t>(~PixelMask(col));
}

std::optional<GlyphAddress> GlyphAddressOf(std::string_view rootCode)
{
    if (rootCode.size() != 4)
        return std::nullopt;
    const int z = Digit(rootCode[0]);
    const int p = Digit(rootCode[1]);
    const int hi = Digit(rootCode[2]);
    const int lo = Digit(rootCode[3]);
    if (z < 0 || p < 0 || hi < 0 || lo < 0)
        return std::nullopt;
    const int nn = hi * 10 + lo;
    // For marks the last two digits must be digits but are otherwise ignored: "0200" and "0299"
    // both give 10610 + 64 = 10674.
    if (z == 0) {
        if (p < 1)
            return std::nullopt;
        return GlyphAddress{kMarksOffset + kTwoLayerBytes * (p - 1), kTwoLayerBytes};
    }
    if (z > 5)
        return std::nullopt;
    if (nn == 0) {
        if (p < 1 || p > 3)
            return std::nullopt;
        // Three structures per last stroke: "5300" gives 9650 + 64 * 14 = 10546, and that glyph
        // ends at 10610, where the marks begin.
        return GlyphAddress{kIdentMarksOffset + kTwoLayerBytes * (3 * (z - 1) + (p - 1)), kTwoLayerBytes};
    }
    if (p < 1 || p > 5 || nn > kMaxRootsPerKey)
        return std::nullopt;
    // A zone takes 60 slots and a key 12, used or not: "2103" gives 50 + 32 * (60 + 0 + 2) = 2034.
    return GlyphAddress{kRootGlyphsOffset + kLayerBytes * (60 * (z - 1) + 12 * (p - 1) + (nn - 1)), kLayerBytes};
}

int ReadGlyph(const ReadOnlyFile& font, std::string_view rootCode, std::span<std::uint8_t, kTwoLayerBytes> buffer)
{
    // Clearing first gives an unknown code its empty glyph and leaves the second half zero after a
    // 32-byte read.
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    const auto address = GlyphAddressOf(rootCode);
    if (!address)
        return kLayerBytes;
    const auto size = static_cast<std::size_t>(address->size);
    char* dst = reinterpret_cast<char*>(buffer.data());
    // A short read may have filled part of the buffer, so it is cleared again.
    if (font.ReadAt(static_cast<std::uint64_t>(address->offset), {dst, size}) != size)
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    return address->size;
}

std::optional<GlyphKeyTable> ReadGlyphKeyTable(const ReadOnlyFile& font)
{
    std::array<char, kGlyphKeyTableSize> raw{};
    if (font.ReadAt(0, raw) != raw.size())
        return std::nullopt;
    GlyphKeyTable table;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Read as unsigned, so that a byte of 0x80 or more fails the limit below instead of
        // passing as a negative count.
        const int count = static_cast<unsigned char>(raw[2 * i + 1]);
        if (count > kMaxRootsPerKey)
            return std::nullopt;
        table[i] = {raw[2 * i], count};
    }
    return table;
}

std::string EncodeGlyphFont(const GlyphFont& font)
{
    if (font.marks.size() < 2)
        throw ZobuError("A root font needs at least two marks");
    std::string out;
    out.reserve(static_cast<std::size_t>(kMarksOffset) + font.marks.size() * kTwoLayerBytes);
    for (int k = 0; k < kWubiKeyCount; ++k) {
        const int count = font.rootCounts[static_cast<std::size_t>(k)];
        if (count < 0 || count > kMaxRootsPerKey)
            throw ZobuError("A key holds 0 to 12 roots");
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(KeyLetter(k))));
        out += static_cast<char>(count);
    }
    auto append = [&out](std::span<const std::uint8_t> glyph) {
        out.append(reinterpret_cast<const char*>(glyph.data()), glyph.size());
    };
    // All 12 slots are written whatever the root count, which keeps this region at 9600 bytes and
    // the identification marks at 9650.
    for (const auto& key : font.roots)
        for (const auto& glyph : key)
            append(glyph);
    for (const auto& glyph : font.identMarks)
        append(glyph);
    for (const auto& glyph : font.marks)
        append(glyph);
    return out;
}

} // namespace zobu
