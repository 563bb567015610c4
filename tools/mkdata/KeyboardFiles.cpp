#include "ByteWriter.h"
#include "ImageFiles.h"
#include "KeyboardLayout.h"
#include "KeyboardPictures.h"
#include "OutputFile.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <cstdio>

namespace zobu::mkdata {
namespace {

constexpr std::string_view WubiKeys = "gfdsahjklmtrewqyuiopnbvcx";
constexpr size_t KeyTableBytes = 50;
constexpr size_t SlotsPerKey = 12;

} // namespace

std::string EncodeKeyPositions()
{
    std::string out;
    for (const QRect& r : KeyRecordRects()) {
        const bool empty = r.isNull();
        PutLe16(out, empty ? 0 : r.left());
        PutLe16(out, empty ? 0 : r.top());
        PutLe16(out, empty ? 0 : r.left() + r.width());
        PutLe16(out, empty ? 0 : r.top() + r.height());
    }
    return out;
}

RootsByLetter ReadRootGlyphs(const std::filesystem::path& zgf)
{
    const std::string bytes = ReadWholeFile(zgf);
    const size_t glyphEnd = KeyTableBytes + WubiKeys.size() * SlotsPerKey * sizeof(Glyph);
    if (bytes.size() < glyphEnd)
        throw FileError(zgf.string() + ": too short for a root glyph font");
    RootsByLetter roots;
    for (size_t i = 0; i < WubiKeys.size(); ++i) {
        const char letter = static_cast<char>(WubiKeys[i] - 'a' + 'A');
        const auto count = static_cast<unsigned char>(bytes[2 * i + 1]);
        if (bytes[2 * i] != letter || count > SlotsPerKey)
            throw FileError(zgf.string() + ": bad key table entry " + std::to_string(i));
        std::vector<Glyph>& glyphs = roots[letter - 'A'];
        for (size_t n = 0; n < count; ++n) {
            Glyph g;
            const size_t at = KeyTableBytes + (i * SlotsPerKey + n) * sizeof(Glyph);
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), g.size(), g.begin());
            glyphs.push_back(g);
        }
    }
    return roots;
}

void WriteKeyboards(const std::filesystem::path& installDir)
{
    WriteIfChanged(installDir / EnglishKeyboardFile, EncodeBmp(DrawEnglishKeyboard()));
    const std::filesystem::path zgf = installDir / "ZOBU.ZGF";
    if (std::filesystem::exists(zgf))
        WriteIfChanged(installDir / RootKeyboardFile, EncodeBmp(DrawRootKeyboard(ReadRootGlyphs(zgf))));
    else
        std::fprintf(stderr, "mkdata: no ZOBU.ZGF yet, root keyboard picture not drawn\n");
    WriteIfChanged(installDir / "ZOBU.KPF", EncodeKeyPositions());
}

} // namespace zobu::mkdata
