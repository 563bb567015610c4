// The root glyph font read as any bytes: every glyph comes out as the file's bytes at
// its address when the file holds it whole, and as an empty glyph otherwise.
#include "FuzzSupport.h"

#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/GlyphFont.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

using namespace zobu;

namespace {

// Puts the input's own code and a few fixed odd ones, such as the empty string and "99", before a
// full sweep in which n goes up to 13, one past the 12 that the key table check accepts.
std::vector<std::string> RootCodes(std::string_view extra)
{
    std::vector<std::string> codes{std::string(extra), "", "0", "0000", "6100", "1600", "1113", "99"};
    char code[8];
    for (int z = 0; z <= 5; ++z)
        for (int p = 0; p <= 9; ++p)
            for (int n = 0; n <= 13; ++n) {
                std::snprintf(code, sizeof code, "%d%d%02d", z, p, n);
                codes.emplace_back(code);
            }
    return codes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte tells how many of the next bytes form one more root code to ask for.
    std::string_view bytes = fuzz::Bytes(data, size);
    // With a first byte of 0x0C, 12 & 7 gives 4: bytes 1 to 4 are the code and the font starts at
    // byte 5. The empty case is split off because size() - 1 would wrap.
    const std::size_t codeLength = bytes.empty() ? 0 : std::min<std::size_t>(bytes.size() - 1, bytes[0] & 7);
    const std::string_view extra = bytes.substr(bytes.empty() ? 0 : 1, codeLength);
    // The min matters for empty input, where substr(1) would throw.
    const std::string_view file = bytes.substr(std::min(bytes.size(), 1 + codeLength));
    const ReadOnlyFile font(fuzz::WriteInput("ZOBU.ZGF", file));

    const auto keys = ReadGlyphKeyTable(font);
    // The length test must come first, as the lambda indexes the file up to kGlyphKeyTableSize.
    FUZZ_CHECK(keys.has_value() == (file.size() >= kGlyphKeyTableSize
                                    && [&] {
                                           for (std::size_t i = 1; i < kGlyphKeyTableSize; i += 2)
                                               if (static_cast<unsigned char>(file[i]) > 12)
                                                   return false;
                                           return true;
                                       }()));

    std::array<std::uint8_t, kTwoLayerBytes> glyph{};
    for (const std::string& code : RootCodes(extra)) {
        // A nonzero fill exposes any byte that ReadGlyph leaves unwritten.
        glyph.fill(0xAA);
        const int got = ReadGlyph(font, code, glyph);
        const auto address = GlyphAddressOf(code);
        FUZZ_CHECK(got == (address ? address->size : kLayerBytes));
        // The sign test is needed: an offset of -1 cast to 64 bits would wrap to size - 1 in the
        // sum and pass.
        const bool whole = address && address->offset >= 0
                           && static_cast<std::uint64_t>(address->offset) + address->size <= file.size();
        // Goes past address->size, so the unused tail must be zero too.
        for (int i = 0; i < kTwoLayerBytes; ++i) {
            const std::uint8_t want = whole && i < address->size
                                          ? static_cast<std::uint8_t>(file[address->offset + i])
                                          : 0;
            FUZZ_CHECK(glyph[i] == want);
        }
        // Results are dropped; what counts is that coordinates one step outside the glyph, and
        // layer 2 of a kLayerBytes span, cause no bad read.
        for (int layer = 1; layer <= 2; ++layer)
            for (int row = -1; row <= kGlyphSide; ++row)
                for (int col = -1; col <= kGlyphSide; ++col)
                    (void)GlyphPixel(std::span<const std::uint8_t>(glyph.data(), static_cast<std::size_t>(got)), layer,
                                     col, row);
    }
    return 0;
}
