#pragma once
// The Chinese characters of GB2312 level 1 (3 755, rows 16..55) and level 2 (3 008, rows 56..87).
#include <vector>

namespace zobu::mkdata {

std::vector<char32_t> Gb2312Level(int level);

} // namespace zobu::mkdata
