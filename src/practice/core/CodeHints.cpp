/*
 * Cuts the text still to be typed out of two lines and looks up code records for prefixes of it,
 * two bytes to a character.
 */
#include "practice/core/CodeHints.h"

#include "practice/core/Score.h"
#include "wubi/core/CodeTable.h"

#include <algorithm>

namespace zobu {

std::string HintText(std::string_view line, std::string_view next, std::size_t typedBytes)
{
    std::size_t n = std::max<std::size_t>(typedBytes, 1);
    // Typed 3 with a character at bytes 2 and 3 starts the hint at 2, never mid-character.
    if (n < line.size() && ClassifyBytes(line)[n] == ByteClass::Trail)
        --n;
    std::string source(line);
    source += next;
    if (n >= source.size())
        return {};
    return source.substr(n, kHintBytes);
}

std::array<std::string, 5> CodeHints(const ReadOnlyFile& codeTable, std::string_view s)
{
    const auto lookup = [&](std::size_t bytes) { return LookupCode(codeTable, s.substr(0, std::min(bytes, s.size()))); };
    std::array<std::string, 5> found;
    for (std::size_t k = 0; k < 4; ++k)
        found[k] = lookup(2 * (k + 1));
    for (std::size_t bytes : {16, 14, 12, 10}) {
        found[4] = lookup(bytes);
        if (!found[4].empty())
            break;
    }
    std::array<std::string, 5> shown = found;
    // Compares the untouched lookups, so a run of equal records keeps only its first. Two
    // characters (4 bytes) leave slots 2 to 4 empty.
    for (std::size_t k = 4; k >= 1; --k)
        if (found[k] == found[k - 1])
            shown[k].clear();
    return shown;
}

} // namespace zobu
