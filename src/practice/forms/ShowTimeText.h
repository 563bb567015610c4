#pragma once
// Writes a time as "mm分ss秒" into a caption and its shadow.
#include <cstdint>

namespace zobu {

class ShadowLabel;

void ShowTimeText(std::uint32_t secs, ShadowLabel* labels);

} // namespace zobu
