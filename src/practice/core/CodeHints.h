#pragma once
// The code hints of the Chinese page: the text that follows the typed part of a
// line and the code records shown for it in the five hint slots.
#include "platform/core/ReadOnlyFile.h"

#include <array>
#include <string>
#include <string_view>

namespace zobu {

inline constexpr std::size_t kHintBytes = 16;

// Up to 16 bytes of target text after the typed part of line: from byte typedBytes
// (at least 1; one less when that byte is the trail byte of a character), continued
// into next (empty for the last line of a page).
std::string HintText(std::string_view line, std::string_view next, std::size_t typedBytes);

// The five slots for hint text s: the records of its first one, two, three and four
// characters, and of its longest listed word of eight down to five characters. A key
// longer than s is s itself; a slot that repeats the lookup of the slot before it is
// empty.
std::array<std::string, 5> CodeHints(const ReadOnlyFile& codeTable, std::string_view s);

} // namespace zobu
