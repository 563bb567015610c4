// A practice text read as any bytes from any start: the characters come out in file
// order as a ring, CR and LF left out, as many as asked for unless the file holds none.
// Screen lines broken at words hold the same characters in the same order, each within
// its width and ending with a space unless one word fills it; a start moved on to a
// word or a piece lies inside the file and begins a word.
#include "FuzzSupport.h"

#include "practice/core/TextSource.h"

#include <algorithm>

using namespace zobu;

namespace {

// The same reading, done on the bytes in memory.
std::string Expected(std::string_view text, std::uint64_t& at, std::size_t count)
{
    const bool anyKept = std::any_of(text.begin(), text.end(), [](char c) { return c != '\r' && c != '\n'; });
    std::string out;
    while (anyKept && out.size() < count) {
        if (at >= text.size())
            at = 0;
        const char c = text[at++];
        if (c != '\r' && c != '\n')
            out.push_back(c);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Four bytes of random draw and two of count come first; the rest is the text.
    if (size < 6)
        return 0;
    const std::uint32_t draw = data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    const std::size_t count = (data[4] | data[5] << 8) % 2048;
    const std::string_view text = fuzz::Bytes(data + 6, size - 6);

    TextSource source(fuzz::WriteInput("Lesson.Dat", text));
    FUZZ_CHECK(source.size() == text.size());
    std::uint64_t at = RandomStartOffset(text.size(), draw);
    FUZZ_CHECK(at <= text.size() && at % 2 == 0);
    source.seek(at);
    for (int round = 0; round < 2; ++round) {
        const std::string got = ReadTextChars(source, count);
        FUZZ_CHECK(got == Expected(text, at, count));
    }

    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
    source.seek(RandomStartOffset(text.size(), draw));
    SeekWordStart(source, draw & 1);
    at = source.position();
    FUZZ_CHECK(at == 0 || at < text.size());
    if (at != 0) {
        FUZZ_CHECK(!blank(text[at]) && !lineEnd(text[at]));
        std::uint64_t before = at - 1;
        while (before > 0 && lineEnd(text[before]))
            --before;
        FUZZ_CHECK(blank(text[before]));
    }
    const std::size_t width = count % 80 + 1;
    const bool anyKept = !Expected(text, at, 1).empty();
    at = source.position();
    for (int round = 0; round < 3; ++round) {
        const std::string line = ReadTextLine(source, width);
        FUZZ_CHECK(line == Expected(text, at, line.size()));
        FUZZ_CHECK(line.size() <= width && line.empty() != anyKept);
        if (line.empty())
            break;
        // Broken after a space, or one word cut at the width (or a byte before it).
        const bool oneWord = line.find_first_of(" \t", line.find_first_not_of(" \t")) == std::string::npos;
        FUZZ_CHECK(blank(line.back()) || (oneWord && line.size() + 1 >= width));
    }

    source.seek(RandomStartOffset(text.size(), draw));
    SeekPieceStart(source);
    FUZZ_CHECK(source.position() == 0 || source.position() < text.size());
    return 0;
}
