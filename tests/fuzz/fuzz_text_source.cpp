// A practice text read as any bytes from any start: the characters come out in file
// order as a ring, CR and LF left out, as many as asked for unless the file holds none.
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
    return 0;
}
