/*
 * Converts key rectangles between file bytes and KeyRect, one record per read and a whole list per
 * write.
 */
#include "practice/core/KeyRect.h"

#include "platform/core/Errors.h"

#include <array>
#include <cstdint>

namespace zobu {

KeyRect ReadKeyRect(const ReadOnlyFile& kpf, int n, const KeyRectFailure& onFailure)
{
    std::array<char, kKeyRectSize> raw{};
    // The sign is tested first, since the cast would turn -1 into a huge offset.
    if (n < 0 || kpf.ReadAt(static_cast<std::uint64_t>(n) * kKeyRectSize, raw) != raw.size()) {
        if (onFailure)
            onFailure(kTamperedMessage);
        return {};
    }
    auto value = [&raw](int i) {
        // Low byte first: 0x2C, 0x01 gives 44 + 256 = 300. Without the unsigned casts, bytes above
        // 127 could count as negative.
        return static_cast<unsigned char>(raw[2 * i]) + 256 * static_cast<unsigned char>(raw[2 * i + 1]);
    };
    return {value(0), value(1), value(2), value(3)};
}

std::string EncodeKeyRects(const std::vector<KeyRect>& rects)
{
    std::string out;
    out.reserve(rects.size() * kKeyRectSize);
    for (const KeyRect& r : rects) {
        for (int v : {r.Left, r.Top, r.Right, r.Bottom}) {
            if (v < 0 || v > 0xFFFF)
                throw ZobuError("A key rectangle value lies outside 0..65535");
            out += static_cast<char>(v & 0xFF);
            out += static_cast<char>(v >> 8);
        }
    }
    return out;
}

} // namespace zobu
