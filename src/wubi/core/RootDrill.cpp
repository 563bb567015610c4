/*
 * Deals the 200 root codes at random into ten pages and draws a page's cells onto the drill's
 * image with glyphs read from the font. SetUpRootDrill must succeed before LoadRootPage, which
 * turns the page at the counter into codes, expected keys and coordinates; PaintRootCells and
 * EraseRootCell then work from that page. The drill keeps plain pointers to font and image, so
 * both must outlive it.
 */
#include "wubi/core/RootDrill.h"

#include "practice/core/MarkLine.h"
#include "practice/core/Random.h"
#include "wubi/core/GlyphDraw.h"
#include "wubi/core/GlyphFont.h"
#include "wubi/core/WubiKeys.h"

#include <QPainter>

#include <cctype>
#include <numeric>

namespace zobu {
namespace {

constexpr int kCodeLength = 4;
// The leading 0 selects the marks region: these are marks 1 and 2, at offsets 10610 and 10674.
const char* const kWrongMark = "0100";
const char* const kPositionMark = "0200";
// The file must reach past the second mark.
constexpr std::uint64_t kUsableFontSize = static_cast<std::uint64_t>(kMarksOffset) + 2 * kTwoLayerBytes;

// Reads the glyph from the font on each call. The returned size trims the span, so a root is
// passed on as one layer of 32 bytes and a mark as two.
void DrawCell(const RootDrill& drill, const std::string& code, int x, int y, QColor colour, bool shadow,
              QColor shadowColour)
{
    std::array<std::uint8_t, kTwoLayerBytes> glyph{};
    const int size = ReadGlyph(*drill.font, code, glyph);
    DrawGlyph(*drill.image, x, y, std::span<const std::uint8_t>(glyph.data(), static_cast<std::size_t>(size)), colour,
              shadow, shadowColour, ButtonFaceColour());
}

} // namespace

bool RootFontUsable(const ReadOnlyFile& font)
{
    const auto table = ReadGlyphKeyTable(font);
    if (!table || font.Size() < kUsableFontSize)
        return false;
    int total = 0;
    for (int k = 0; k < kWubiKeyCount; ++k) {
        const GlyphKey& key = (*table)[static_cast<std::size_t>(k)];
        // KeyLetter gives lower case while the font stores upper case, hence the conversion.
        if (key.letter != std::toupper(static_cast<unsigned char>(KeyLetter(k))))
            return false;
        total += key.rootCount;
    }
    // The total must match exactly, because the shuffle cuts 200 codes from the pool and would run
    // past the end of a shorter one.
    return total == kRootPoolSize;
}

std::string RootPool(const std::array<int, 25>& rootCounts)
{
    std::string pool;
    for (int zone = 1; zone <= 5; ++zone)
        for (int position = 1; position <= 5; ++position)
            for (int n = 1; n <= rootCounts[static_cast<std::size_t>(KeyIndex(zone, position))]; ++n)
                pool += RootCode(zone, position, n);
    return pool;
}

bool SetUpRootDrill(RootDrill& drill, const ReadOnlyFile& font, QImage& image)
{
    if (!RootFontUsable(font))
        return false;
    // Reset only after the check, so a failed call leaves the drill as it was. Position, colours
    // and shadow return to their defaults here, so other values have to be set after this call.
    drill = RootDrill{};
    drill.image = &image;
    drill.font = &font;
    const GlyphKeyTable table = *ReadGlyphKeyTable(font);
    for (std::size_t i = 0; i < table.size(); ++i) {
        drill.keyLetters[i] = table[i].letter;
        drill.rootCounts[i] = table[i].rootCount;
    }
    std::string pool = RootPool(drill.rootCounts);
    std::string shuffled;
    // Draws without replacement: m is the number of codes left, r one of 0..m-1. With r = 3 the
    // characters 12..15 move over, and multiplying by the code length keeps every cut on a code
    // boundary.
    for (int m = kRootPoolSize; m >= 1; --m) {
        const std::size_t r = NextRandom() % static_cast<std::uint32_t>(m);
        shuffled += pool.substr(r * kCodeLength, kCodeLength);
        pool.erase(r * kCodeLength, kCodeLength);
    }
    // A page is 20 * 4 = 80 digits, so page index 2 starts at digit 160.
    for (int j = 0; j < kRootPages; ++j)
        drill.pages[static_cast<std::size_t>(j)] =
            shuffled.substr(static_cast<std::size_t>(j * kRootPageCells * kCodeLength), kRootPageCells * kCodeLength);
    drill.pageCounter = 0;
    return true;
}

void LoadRootPage(RootDrill& drill, RootPage& page)
{
    const std::string& codes = drill.pages[static_cast<std::size_t>(drill.pageCounter)];
    for (int i = 0; i < kRootPageCells; ++i) {
        const auto c = static_cast<std::size_t>(i);
        page.code[c] = codes.substr(c * kCodeLength, kCodeLength);
        // RootPool writes only zones and positions 1..5, so the index is never -1 for a drill that
        // has been set up.
        const int keyIndex = KeyIndex(page.code[c][0] - '0', page.code[c][1] - '0');
        page.keyIndex[c] = keyIndex;
        page.keyLetter[c] = drill.keyLetters[static_cast<std::size_t>(keyIndex)];
        const int column = i % 10;
        const int block = i / 10;
        page.rootX[c] = page.answerX[c] = drill.left + drill.columnStep * column;
        page.rootY[c] = drill.top + drill.rowGap * block;
        // Cell 13 is column 3 of block 1: with the default layout x = 35 + 45 * 3 = 170, the root
        // lies at y = 30 + 60 = 90 and its answer at y = 60 + 60 = 120.
        page.answerY[c] = 2 * drill.top + drill.rowGap * block;
    }
    drill.pageCounter = (drill.pageCounter + 1) % kRootPages;
}

void PaintRootCells(const RootDrill& drill, const RootPage& page, CellMode mode, int index)
{
    // Handled before the range check because this mode ignores index.
    if (mode == CellMode::AllRoots) {
        for (std::size_t c = 0; c < kRootPageCells; ++c)
            DrawCell(drill, page.code[c], page.rootX[c], page.rootY[c], drill.rootColour, drill.shadowOn,
                     drill.rootShadowColour);
        return;
    }
    if (index < 0 || index >= kRootPageCells)
        return;
    const auto c = static_cast<std::size_t>(index);
    const int x = page.answerX[c];
    const int y = page.answerY[c];
    switch (mode) {
    case CellMode::RightAnswer:
        DrawCell(drill, page.code[c], x, y, drill.answerColour, drill.shadowOn, drill.answerShadowColour);
        break;
    case CellMode::WrongMark:
        DrawCell(drill, kWrongMark, x, y, QColor(255, 0, 0), false, QColor());
        break;
    case CellMode::PositionMark:
        DrawCell(drill, kPositionMark, x, y, QColor(255, 0, 255), false, QColor());
        break;
    // Already handled above; listed so that the switch names every mode.
    case CellMode::AllRoots:
        break;
    }
}

void EraseRootCell(const RootDrill& drill, const RootPage& page, int index)
{
    if (index < 0 || index >= kRootPageCells || !drill.image)
        return;
    const auto c = static_cast<std::size_t>(index);
    // The temporary painter ends with this statement, which frees the image for the next painter.
    QPainter(drill.image).fillRect(page.answerX[c], page.answerY[c], kGlyphCell, kGlyphCell, ButtonFaceColour());
}

} // namespace zobu
