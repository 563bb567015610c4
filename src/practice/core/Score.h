#pragma once
// Scoring of a typed line against its target, byte by byte, in code page 936.
#include <string_view>
#include <vector>

namespace zobu {

// Counts in bytes: typed = right + wrong = length of the typed text.
struct LineCounts {
    int typed = 0;
    int right = 0;
    int wrong = 0;
    bool operator==(const LineCounts&) const = default;
};

struct LineScore {
    std::vector<bool> byteRight; // one verdict per typed byte
    LineCounts counts;
};

// A byte that begins a character with a lead-byte value is a lead byte and the
// byte after it its trail byte; every other byte is single. Decided from the start
// of the text; a lead-byte value at the very end stands alone as a lead byte.
enum class ByteClass { Single, Lead, Trail };
std::vector<ByteClass> ClassifyBytes(std::string_view text);

// Byte p of typed is right when it equals the target's byte p and, where the target
// holds a double-byte character there, the other typed byte of that character is
// right too (a lead byte typed last, with its trail not yet typed, stands alone).
// Bytes beyond the target are wrong.
LineScore Score(std::string_view typed, std::string_view target);

} // namespace zobu
