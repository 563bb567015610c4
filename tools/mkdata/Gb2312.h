#pragma once
// The Chinese characters of GB2312 level 1 (3 755, rows 16..55) and level 2 (3 008, rows 56..87).
#include <vector>

namespace zobu::mkdata {

std::vector<char32_t> Gb2312Level(int level);

// True when c is a Chinese character of GB2312 level 1 or 2 (B0A1..D7F9, D8A1..F7FE).
bool IsGb2312Hanzi(char32_t c);

} // namespace zobu::mkdata
