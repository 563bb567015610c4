/*
 * Lists the Chinese characters of a GB2312 level by decoding its two-byte codes, and tests a
 * single character by encoding it and checking the same byte ranges.
 */
#include "Gb2312.h"

#include "Utf8.h"
#include "platform/core/Cp936.h"

namespace zobu::mkdata {

std::vector<char32_t> Gb2312Level(int level)
{
    const int firstRow = level == 1 ? 0xB0 : 0xD8;
    const int lastRow = level == 1 ? 0xD7 : 0xF7;
    std::vector<char32_t> out;
    for (int lead = firstRow; lead <= lastRow; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail > 0xF9)
                break; // level 1 ends at D7F9
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string u = Cp936ToUtf16(bytes);
            // Keeps a code only if it decodes to one UTF-16 unit other than the replacement
            // character.
            if (u.size() == 1 && u[0] != u'\uFFFD')
                out.push_back(u[0]);
        }
    return out;
}

bool IsGb2312Hanzi(char32_t c)
{
    const std::string bytes = GbkChar(c);
    if (bytes.size() != 2)
        return false;
    const auto lead = static_cast<unsigned char>(bytes[0]), trail = static_cast<unsigned char>(bytes[1]);
    // GBK also has two-byte codes outside these ranges, so both bytes are tested.
    return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE && !(lead == 0xD7 && trail > 0xF9);
}

} // namespace zobu::mkdata
