#pragma once
// One entry for a fuzzer over the help reader: the bytes are taken as a whole CHM
// file, opened as HelpBook does and every topic read. Returns 0 (libFuzzer's
// convention); a rejected file is no failure, a crash or a sanitizer report is.
#include <cstddef>
#include <cstdint>

namespace zobu {

int ExploreHelpBytes(const std::uint8_t* data, std::size_t size);

} // namespace zobu
