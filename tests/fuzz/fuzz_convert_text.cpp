// Text conversion of any bytes, through every way of telling the encoding (each
// byte-order mark, UTF-8 found by reading, ANSI): the result holds only what the filter
// keeps, and does not depend on where the 64 KiB blocks of the reading fall. A source
// refused as no text leaves the target as it was.
#include "FuzzSupport.h"

#include "admin/core/ConvertText.h"
#include "admin/core/TextEncoding.h"

#include <string>

using namespace zobu;

namespace {

constexpr std::size_t kBlock = 64 * 1024;

struct Mark {
    std::string_view bytes;
    std::string_view filler; // one character of plain text in this encoding: "a"
};

constexpr Mark kMarks[] = {
    {"", "a"},
    {"\xFF\xFE", std::string_view("a\0", 2)},
    {"\xFE\xFF", std::string_view("\0a", 2)},
    {"\xEF\xBB\xBF", "a"},
};

constexpr std::string_view kOld = "old";

TConvertResult Convert(const std::string& text, bool english, std::string& out)
{
    const auto source = fuzz::WriteInput("source.txt", text);
    const auto target = fuzz::WriteInput("target.txt", std::string(kOld));
    bool keepConverting = true;
    const TConvertResult result = ConvertText(source, target, english, keepConverting);
    out = fuzz::ReadAll(target);
    FUZZ_CHECK(result == TConvertResult::Converted || out == kOld);
    return result;
}

bool Kept(std::string_view out, bool english)
{
    if (english) {
        for (char c : out)
            if (c < 0x20 || c > 0x7E)
                return false;
        return true;
    }
    if (out.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        const auto lead = static_cast<unsigned char>(out[i]);
        const auto trail = static_cast<unsigned char>(out[i + 1]);
        if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail == 0x7F || trail > 0xFE)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // First byte: the byte-order mark (low two bits) and the filter (bit 2).
    if (size < 1)
        return 0;
    const Mark& mark = kMarks[data[0] & 3];
    const bool english = (data[0] & 4) != 0;
    const std::string_view body = fuzz::Bytes(data + 1, size - 1);

    // Plain filler before the body puts the block boundaries at two different places
    // inside it; what the body converts to must not change.
    std::string converted[2];
    TConvertResult result[2];
    std::size_t fillers[2];
    for (int i = 0; i < 2; ++i) {
        const std::size_t shift = i == 0 ? body.size() / 2 : body.size() / 3 + 1;
        const std::size_t bytes = kBlock > shift + mark.bytes.size() ? kBlock - shift - mark.bytes.size() : 0;
        fillers[i] = bytes / mark.filler.size();
        std::string text(mark.bytes);
        for (std::size_t f = 0; f < fillers[i]; ++f)
            text += mark.filler;
        text += body;
        result[i] = Convert(text, english, converted[i]);
        FUZZ_CHECK(result[i] != TConvertResult::Failed);
        if (result[i] != TConvertResult::Converted)
            return 0; // no text (the two fillers may fall on either side of the limit)
        FUZZ_CHECK(Kept(converted[i], english));
    }
    // The English filter keeps the filler, the Chinese one drops it.
    if (english) {
        FUZZ_CHECK(converted[0].substr(0, fillers[0]) == std::string(fillers[0], 'a'));
        FUZZ_CHECK(converted[1].substr(0, fillers[1]) == std::string(fillers[1], 'a'));
        converted[0].erase(0, fillers[0]);
        converted[1].erase(0, fillers[1]);
    }
    FUZZ_CHECK(converted[0] == converted[1]);

    // The body alone, from the start of a block (unless it starts with a mark of its own).
    std::string alone;
    const bool ownMark = mark.bytes.empty() && DetectByteOrderMark(body.substr(0, 3)).Start != 0;
    if (!ownMark && Convert(std::string(mark.bytes) + std::string(body), english, alone) == TConvertResult::Converted)
        FUZZ_CHECK(alone == converted[0]);
    return 0;
}
