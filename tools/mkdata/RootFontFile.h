#pragma once
// The content of ZOBU.ZGF: root glyphs from GNU Unifont's 16 x 16 bitmaps (hand-drawn ones
// where Unifont has none), identification marks made of a structure picture (layer 1) and
// a last-stroke picture (layer 2), the wrong-answer mark and the position mark.
#include "RootChart.h"
#include "wubi/core/GlyphFont.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zobu::mkdata {

using GlyphMap = std::map<char32_t, Glyph32>;
using HandGlyphs = std::map<std::string, Glyph32>; // name (UTF-8) -> bitmap

// The 16 x 16 glyphs of a Unifont .hex file (narrow 8 x 16 ones are left out).
GlyphMap ReadUnifontHex(const std::filesystem::path& path);

// Hand-drawn glyphs: a name line, then 16 rows of 16 characters, # set and . clear.
// Throws ZobuError for a malformed block.
HandGlyphs ReadHandGlyphs(const std::filesystem::path& path);

struct FontCounts {
    int fromUnifont = 0;
    int byHand = 0;
};

// Throws ZobuError naming a root or mark that has no glyph.
GlyphFont BuildRootFont(const RootChart& chart, const std::vector<const GlyphMap*>& unifont,
                        const HandGlyphs& hand, FontCounts& counts);

} // namespace zobu::mkdata
