// Every reader of the root font, the code tables and the key rectangles, run over
// truncated, random and filled files: each gives a well-formed result or a clean
// "nothing", never a crash.
#include "platform/core/Cp936.h"
#include "platform/core/ReadOnlyFile.h"
#include "practice/core/KeyRect.h"
#include "practice/core/KeyboardOverlay.h"
#include "wubi/core/CodeTable.h"
#include "wubi/core/GlyphFont.h"
#include "wubi/core/RootTable.h"
#include "wubi/core/WubiKeys.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zobu {
namespace {

// One file content to try; the name goes into the failure trace, so a failing check tells which
// file caused it.
struct Sample {
    std::string name;
    std::string bytes;
};

// The standard fixes the output of mt19937 for a given seed, so a length and seed give the same
// bytes on every run and a failure can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out)
        c = static_cast<char>(gen() & 0xFF);
    return out;
}

// Builds 26 files: 2 tiny ones, 4 valid encodings each followed by 3 cuts of it, 5 random ones and
// 3 filled with a single byte value.
std::vector<Sample> Samples()
{
    // Each of these characters takes two bytes in code page 936, so G is 8 bytes long and the
    // substr calls below must cut at even offsets to keep characters whole.
    const std::string G = Utf8ToCp936("中国人民");
    const std::vector<std::pair<std::string, std::string>> valid = {
        {"fsw", EncodeCodeTable({{G.substr(0, 2), "k"}, {G.substr(0, 4), "khlg"}, {G.substr(4, 2), "w"}, {G, "khwn"}})},
        {"cft", EncodeRootTable({{G.substr(0, 2), {RootRef{2, 3, 1}}}, {G.substr(2, 2), {RootRef{2, 4, 1}, RootRef{1, 1, 0}}}})},
        {"zgf", EncodeGlyphFont(GlyphFont{.marks = {Glyph64{}, Glyph64{}}})},
        {"kpf", EncodeKeyRects(std::vector<KeyRect>(kKeyRectCount, KeyRect{10, 10, 40, 40}))},
    };
    std::vector<Sample> samples = {{"empty", ""}, {"one byte", "\xFF"}};
    for (const auto& [name, bytes] : valid) {
        samples.push_back({name, bytes});
        // The cuts fall in the middle, one byte before the end and after 9 bytes. The second needs
        // a non-empty encoding, or size() - 1 would wrap around; substr itself accepts a cut past
        // the end and returns the whole text.
        for (std::size_t cut : {bytes.size() / 2, bytes.size() - 1, std::size_t{9}})
            samples.push_back({name + " cut at " + std::to_string(cut), bytes.substr(0, cut)});
    }
    for (std::size_t n : {7u, 20u, 100u, 680u, 10800u})
        samples.push_back({"random " + std::to_string(n), RandomBytes(n, static_cast<unsigned>(n))});
    samples.push_back({"all 0xFF", std::string(11000, '\xFF')});
    samples.push_back({"all 0xF0", std::string(11000, '\xF0')});
    samples.push_back({"all zero", std::string(11000, '\0')});
    return samples;
}

// A null image means there is nothing to show and passes. Otherwise the image must fill its
// geometry exactly, and the geometry must lie within the picture once that is moved by the inset.
void ExpectWellFormedOverlay(const KeyOverlay& o, const QImage& picture)
{
    if (o.image.isNull())
        return;
    EXPECT_EQ(o.image.size(), o.geometry.size());
    EXPECT_TRUE(picture.rect().translated(kPictureInset, kPictureInset).contains(o.geometry));
}

TEST(WubiMalformedFilesTest, EveryReaderSurvivesEveryFile)
{
    TempDir dir;
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(kRootPictureBackground);
    const std::string G = Utf8ToCp936("中国人民");
    // The first three keys are in the valid code table, so the lookups also get hits; the others
    // try a 16-byte key, invalid lead bytes and zero bytes.
    const std::vector<std::string> keys = {G.substr(0, 2), G.substr(0, 4), G, std::string(16, '\xFF'),
                                           std::string("\xF0\xF0", 2), std::string(2, '\0')};
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        WriteFileBytes(dir / "file", s.bytes);
        // Opened after the write and closed at the end of the pass, before the next sample
        // overwrites the same path.
        const ReadOnlyFile file(dir / "file");

        for (const std::string& key : keys) {
            const std::string record = LookupCode(file, key);
            if (!record.empty()) {
                EXPECT_EQ(record.size(), 20u);
                EXPECT_EQ(CodeRecordKey(record), key);
            }
            // Roots are looked up by a single character, so only the first two bytes of the key
            // are passed.
            if (const auto refs = LookupRoots(file, key.substr(0, 2))) {
                for (const RootRef& r : *refs) {
                    EXPECT_TRUE(r.zone >= 0 && r.zone <= 5 && r.position >= 0 && r.position <= 5);
                    EXPECT_TRUE(r.root >= 0 && r.root <= 12);
                }
            }
        }

        if (const auto table = ReadGlyphKeyTable(file)) {
            for (const GlyphKey& k : *table)
                EXPECT_LE(k.rootCount, 12);
        }
        std::array<std::uint8_t, 64> glyph;
        // Zones and positions run past 5 and roots past 12 on purpose: even for a code that names
        // no root, the reported size must be 32 or 64, which the 64-byte buffer can hold.
        for (int z = 0; z <= 9; ++z)
            for (int p = 0; p <= 9; ++p)
                for (int n : {0, 1, 7, 12, 13, 99}) {
                    const int size = ReadGlyph(file, RootCode(z, p, n), glyph);
                    EXPECT_TRUE(size == 32 || size == 64);
                }

        int failures = 0;
        const KeyRectFailure count = [&failures](std::string_view) { ++failures; };
        // Integer division drops a partial record at the end, which counts as unreadable.
        const int records = static_cast<int>(s.bytes.size() / kKeyRectSize);
        for (int n = 0; n < 90; ++n) {
            const KeyRect r = ReadKeyRect(file, n, count);
            for (int v : {r.Left, r.Top, r.Right, r.Bottom})
                EXPECT_TRUE(v >= 0 && v <= 0xFFFF);
        }
        // One failure is due for each index past the last whole record: a file of 25 records gives
        // 90 - 25 = 65. The check stands before the overlay calls because they report to the same
        // counter.
        EXPECT_EQ(failures, 90 - std::min(records, 90));
        KeyOverlay key, shift, frame;
        // The overlays live outside the loop, so each call starts from what the previous character
        // left in them.
        for (char c = 32; c < 127; ++c) {
            HighlightKey(file, picture, key, shift, std::string(1, c), count);
            ExpectWellFormedOverlay(key, picture);
            ExpectWellFormedOverlay(shift, picture);
        }
        for (char c : std::string("AFYZa\x01\xFF")) {
            FrameKey(file, picture, frame, std::string(1, c), count, nullptr);
            ExpectWellFormedOverlay(frame, picture);
        }
    }
}

} // namespace
} // namespace zobu
