/*
 * Writes the keyboard pictures and the key-position file, reading the root glyphs from the font on
 * the way. WriteKeyboards draws the root pictures only when ZOBU.ZGF is already in the
 * installation folder; the English picture and the positions do not need it.
 */
#include "ByteWriter.h"
#include "ImageFiles.h"
#include "KeyboardLayout.h"
#include "KeyboardPictures.h"
#include "OutputFile.h"

#include "platform/core/Errors.h"
#include "practice/core/KeyRect.h"
#include "wubi/core/GlyphFont.h"
#include "wubi/core/WubiKeys.h"

#include <algorithm>
#include <cstdio>

namespace zobu::mkdata {

std::string EncodeKeyPositions()
{
    std::vector<KeyRect> rects;
    for (const QRect& r : KeyRecordRects())
        rects.push_back(r.isNull() ? KeyRect{} : KeyRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    return EncodeKeyRects(rects);
}

RootsByLetter ReadRootGlyphs(const std::filesystem::path& zgf)
{
    const ReadOnlyFile font(zgf);
    const std::optional<GlyphKeyTable> table = ReadGlyphKeyTable(font);
    if (!table || font.Size() < static_cast<uint64_t>(kIdentMarksOffset))
        throw FileError(zgf.string() + ": not a root glyph font");
    RootsByLetter roots;
    for (int k = 0; k < 25; ++k) {
        const char letter = static_cast<char>(WubiKeys[k] - 'a' + 'A');
        // The table must follow the order of WubiKeys, because k also builds the glyph codes
        // below.
        if ((*table)[k].letter != letter)
            throw FileError(zgf.string() + ": key table entry " + std::to_string(k) + " is not " + letter);
        for (int n = 1; n <= (*table)[k].rootCount; ++n) {
            // Two digits from k and a two-digit root number: k = 7 and n = 3 give 2303.
            const std::string code = std::to_string(k / 5 + 1) + std::to_string(k % 5 + 1) + (n < 10 ? "0" : "")
                + std::to_string(n);
            std::array<std::uint8_t, kTwoLayerBytes> buffer{};
            ReadGlyph(font, code, buffer);
            Glyph g;
            // The buffer has room for two layers, but only its first 32 bytes, one 16 x 16 glyph,
            // are kept.
            std::copy_n(buffer.begin(), g.size(), g.begin());
            roots[letter - 'A'].push_back(g);
        }
    }
    return roots;
}

void WriteKeyboards(const std::filesystem::path& installDir)
{
    WriteIfChanged(installDir / EnglishKeyboardFile, EncodeBmp(DrawEnglishKeyboard()));
    const std::filesystem::path zgf = installDir / "ZOBU.ZGF";
    if (std::filesystem::exists(zgf)) {
        const RootsByLetter roots = ReadRootGlyphs(zgf);
        WriteIfChanged(installDir / RootKeyboardFile, EncodeBmp(DrawRootKeyboard(roots)));
        WriteIfChanged(installDir / RootKeyboardDoubleFile, EncodeBmp(DrawRootKeyboard(roots, 2)));
    } else
        std::fprintf(stderr, "mkdata: no ZOBU.ZGF yet, root keyboard picture not drawn\n");
    WriteIfChanged(installDir / "ZOBU.KPF", EncodeKeyPositions());
}

} // namespace zobu::mkdata
