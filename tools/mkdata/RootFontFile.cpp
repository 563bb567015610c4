/*
 * Reads bitmaps from Unifont hex text and from hand-drawn text blocks, then assembles them into
 * the font of roots and marks. BuildRootFont takes the glyph maps from both readers and places
 * each root by key and number. Bad hex lines are skipped, whereas a malformed hand-drawn block or
 * a missing glyph throws, so no root is silently left blank.
 */
#include "RootFontFile.h"

#include "TextFiles.h"
#include "Utf8.h"
#include "platform/core/Errors.h"

#include <fstream>

namespace zobu::mkdata {

namespace {

const char* const kStructures[] = {"左右", "上下", "杂合"};
const char* const kStrokes[] = {"横", "竖", "撇", "捺", "折"};

const Glyph32& HandGlyph(const HandGlyphs& hand, const std::string& name)
{
    auto it = hand.find(name);
    if (it == hand.end())
        throw ZobuError("no hand-drawn glyph " + name);
    return it->second;
}

// The first glyph fills the first kLayerBytes bytes and the second the bytes after them, so
// argument order decides the layer.
Glyph64 TwoLayers(const Glyph32& first, const Glyph32& second)
{
    Glyph64 g{};
    std::copy(first.begin(), first.end(), g.begin());
    std::copy(second.begin(), second.end(), g.begin() + kLayerBytes);
    return g;
}

} // namespace

GlyphMap ReadUnifontHex(const std::filesystem::path& path)
{
    std::ifstream in = OpenText(path);
    GlyphMap glyphs;
    std::string line;
    while (std::getline(in, line)) {
        const size_t colon = line.find(':');
        // Two hex digits encode each byte, so the digit count alone tells wide glyphs from narrow
        // ones.
        if (colon == std::string::npos || line.size() - colon - 1 != 2 * kLayerBytes)
            continue;
        Glyph32 g{};
        try {
            for (int i = 0; i < kLayerBytes; ++i)
                g[i] = static_cast<std::uint8_t>(std::stoi(line.substr(colon + 1 + 2 * i, 2), nullptr, 16));
            // Stored only after every byte has parsed, so a bad line leaves no partial glyph. A
            // repeated code point replaces the earlier one.
            glyphs[static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = g;
        } catch (const std::exception&) {
            continue;
        }
    }
    return glyphs;
}

HandGlyphs ReadHandGlyphs(const std::filesystem::path& path)
{
    std::ifstream in = OpenText(path);
    HandGlyphs glyphs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // A leading # means a comment only between blocks. Inside a block it is a set pixel, which
        // is why the inner loop reads the rows itself.
        const std::string name = line;
        Glyph32 g{};
        for (int row = 0; row < kGlyphSide; ++row) {
            if (!std::getline(in, line) || line.size() != kGlyphSide
                || line.find_first_not_of("#.") != std::string::npos)
                throw ZobuError(path.filename().string() + ": glyph " + name + " needs 16 rows of 16 # or .");
            for (int col = 0; col < kGlyphSide; ++col)
                SetGlyphPixel(g, 1, col, row, line[col] == '#');
        }
        glyphs[name] = g;
    }
    return glyphs;
}

GlyphFont BuildRootFont(const RootChart& chart, const std::vector<const GlyphMap*>& unifont,
                        const HandGlyphs& hand, FontCounts& counts)
{
    GlyphFont font;
    for (const Root& r : chart.roots) {
        const int k = r.KeyIndex();
        // Chart numbers run from 1 without gaps, so the highest one seen is the key's root count
        // and number - 1 is the slot.
        font.rootCounts[k] = std::max(font.rootCounts[k], r.number);
        Glyph32& slot = font.roots[k][r.number - 1];
        if (!r.handGlyph.empty()) {
            slot = HandGlyph(hand, r.handGlyph);
            ++counts.byHand;
            continue;
        }
        const GlyphMap* found = nullptr;
        // Maps are searched in the caller's order and the first one holding the character wins.
        for (const GlyphMap* map : unifont)
            if (!found && map->count(r.drawnWith[0]))
                found = map;
        if (!found)
            throw ZobuError("Unifont has no 16 x 16 glyph for root " + EncodeUtf8(r.name));
        slot = found->at(r.drawnWith[0]);
        ++counts.fromUnifont;
    }
    // Marks are ordered by stroke, then structure: stroke 2 with structure 1 lands at 3 * 2 + 1 =
    // 7. Reordering either name table would move the marks.
    for (int stroke = 0; stroke < 5; ++stroke)
        for (int structure = 0; structure < 3; ++structure)
            font.identMarks[3 * stroke + structure]
                = TwoLayers(HandGlyph(hand, kStructures[structure]), HandGlyph(hand, kStrokes[stroke]));
    font.marks = {TwoLayers(HandGlyph(hand, "错"), Glyph32{}), TwoLayers(HandGlyph(hand, "位"), Glyph32{})};
    return font;
}

} // namespace zobu::mkdata
