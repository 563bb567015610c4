// The key rectangles read as any bytes: a record the file holds whole reads as its four
// little-endian values, any other reports the failure once and reads as zeros; the
// character-to-key table answers every byte.
#include "FuzzSupport.h"

#include "platform/core/ReadOnlyFile.h"
#include "practice/core/KeyRect.h"
#include "practice/core/KeyboardMap.h"

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);
    const ReadOnlyFile kpf(fuzz::WriteInput("ZOBU.KPF", bytes));
    auto u16 = [&](std::size_t at) { return data[at] | data[at + 1] << 8; };
    for (int n = -2; n < kKeyRectCount + 10; ++n) {
        int failures = 0;
        const KeyRect r = ReadKeyRect(kpf, n, [&](std::string_view message) {
            FUZZ_CHECK(message == kTamperedMessage);
            ++failures;
        });
        const bool whole = n >= 0 && static_cast<std::size_t>(n + 1) * kKeyRectSize <= size;
        FUZZ_CHECK(failures == (whole ? 0 : 1));
        const std::size_t at = whole ? static_cast<std::size_t>(n) * kKeyRectSize : 0;
        const KeyRect want = whole ? KeyRect{u16(at), u16(at + 2), u16(at + 4), u16(at + 6)} : KeyRect{};
        FUZZ_CHECK(r == want);
    }
    for (std::size_t i = 0; i < size; ++i) {
        const CharKey key = LookupKey(bytes.substr(i));
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 32 || c > 126)
            FUZZ_CHECK(key == CharKey{});
        else
            FUZZ_CHECK(key.key >= 0 && key.key < kLeftShiftKey && key.shift >= kNoShift && key.shift <= kRightShift);
    }
    return 0;
}
