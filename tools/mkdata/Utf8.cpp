/*
 * Converts between UTF-8, code points and the double-byte characters of code page 936. GbkText
 * builds on GbkChar, which remembers its answers in a map that is not locked, so calls must not
 * run on several threads at once.
 */
#include "Utf8.h"

#include "platform/core/Cp936.h"

#include <unordered_map>

namespace zobu::mkdata {

std::u32string DecodeUtf8(std::string_view s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The leading bits of the first byte give the length; 0 marks a byte that cannot start a
        // character.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A bad first byte or a sequence cut off by the end becomes U+FFFD, and only one byte is
        // skipped, so decoding resumes at the next.
        if (len == 0 || i + len > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask strips the length bits. E5 9C 86 starts with 5, then gives 0x15C and finally
        // 0x5706, 圆.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += len;
    }
    return out;
}

std::string EncodeUtf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text)
        out += EncodeUtf8(c);
    return out;
}

std::string GbkChar(char32_t c)
{
    static std::unordered_map<char32_t, std::string> cache;
    // Beyond 0xFFFF the cast to char16_t below would cut the value down to a different character.
    if (c < 0x80 || c > 0xFFFF)
        return {};
    auto it = cache.find(c);
    if (it != cache.end())
        return it->second;
    std::string bytes = Utf16UnitToCp936(static_cast<char16_t>(c));
    if (bytes.size() != 2 || !IsLeadByte(static_cast<unsigned char>(bytes[0])))
        bytes.clear();
    // Empty answers are stored too, so a character outside the code page is looked up once.
    return cache.emplace(c, bytes).first->second;
}

std::string GbkText(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text) {
        const std::string b = GbkChar(c);
        // A single character without a double-byte form empties the whole result, not just its own
        // place.
        if (b.empty())
            return {};
        out += b;
    }
    return out;
}

} // namespace zobu::mkdata
