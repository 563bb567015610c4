#pragma once
// ZOBU.ZGF, the bitmap font of the Wubi roots and marks.
//
//   offset 0      key table: 25 pairs (upper-case key letter, root count 0..12) in KeyIndex order
//   offset 50     root glyphs: 25 keys x 12 slots x 32 bytes; slot n holds root n of the key
//   offset 9650   identification marks: 15 two-layer glyphs of 64 bytes,
//                 (last stroke 1, structure 1), (1, 2), (1, 3), (2, 1) ... (5, 3)
//   offset 10610  marks: two-layer glyphs of 64 bytes, mark 1 first (at least two)
//
// A glyph is 16 x 16 pixels, 2 bytes per row from the top, the first byte holding pixels
// 0..7 with the most significant bit leftmost. A two-layer glyph has a second 32-byte
// layer after the first, drawn over it in its own colour.
#include "platform/core/ReadOnlyFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

inline constexpr int kGlyphSide = 16;
inline constexpr int kLayerBytes = 32;
inline constexpr int kTwoLayerBytes = 64;
inline constexpr std::int64_t kGlyphKeyTableSize = 50;
inline constexpr std::int64_t kRootGlyphsOffset = 50;
inline constexpr std::int64_t kIdentMarksOffset = 9650;
inline constexpr std::int64_t kMarksOffset = 10610;
inline constexpr int kIdentMarkCount = 15;

using Glyph32 = std::array<std::uint8_t, kLayerBytes>;
using Glyph64 = std::array<std::uint8_t, kTwoLayerBytes>;

// Pixel (col, row) of layer 1 or 2 of a glyph; a layer the bytes do not hold reads as clear.
bool GlyphPixel(std::span<const std::uint8_t> glyph, int layer, int col, int row);
void SetGlyphPixel(std::span<std::uint8_t> glyph, int layer, int col, int row, bool on = true);

// Where the glyph of a RootCode lies in the file.
struct GlyphAddress {
    std::int64_t offset = 0;
    int size = 0;  // 32 or 64
};

// The address of a four-digit RootCode: "0P.." is mark P (P >= 1), "ZPNN" with Z 1..5 is
// root NN (01..12) of key (Z, P 1..5), "ZP00" the identification mark of last stroke Z and
// structure P (1..3). Any other text names no glyph.
std::optional<GlyphAddress> GlyphAddressOf(std::string_view rootCode);

// Reads the glyph of rootCode into buffer and returns its size (32 or 64). A code that
// names no glyph, or a glyph the file holds only in part, reads as an empty glyph
// (all bits clear, size 32 unless the address says 64).
int ReadGlyph(const ReadOnlyFile& font, std::string_view rootCode, std::span<std::uint8_t, kTwoLayerBytes> buffer);

// One entry of the key table.
struct GlyphKey {
    char letter = 0;    // upper-case key letter as stored
    int rootCount = 0;  // 0..12
};
using GlyphKeyTable = std::array<GlyphKey, 25>;

// The key table at the start of the font; nothing when the file is shorter than the table
// or a root count exceeds 12.
std::optional<GlyphKeyTable> ReadGlyphKeyTable(const ReadOnlyFile& font);

// The whole content of a font, for writing one.
struct GlyphFont {
    std::array<int, 25> rootCounts{};                 // per KeyIndex, 0..12
    std::array<std::array<Glyph32, 12>, 25> roots{};  // roots[k][n - 1]: root n of key k
    std::array<Glyph64, kIdentMarkCount> identMarks{};
    std::vector<Glyph64> marks;                       // mark 1 first
};

// The file bytes of a font. Throws ZobuError when a root count lies outside 0..12 or
// fewer than two marks are given. The key letters come from WubiKeys.
std::string EncodeGlyphFont(const GlyphFont& font);

} // namespace zobu
