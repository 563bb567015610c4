#pragma once
// The names of the Wubi roots as a reader sees them without the root font: the root's
// own character where a common font has it, else a short description ("羊底", "人字头").
#include <string>
#include <string_view>

namespace zobu {

// The name of root number root (1..12) on the key of zone and position (1..5); empty
// when that key has no such root. UTF-8.
std::string_view RootName(int zone, int position, int root);

// The name of the root a root code ("ZPNN", as RootCode writes it) names; for an
// identification mark "识别码" with the last stroke and the structure it stands for
// ("识别码（横，左右型）"). Empty for a code that names no root.
std::string RootNameOfCode(std::string_view rootCode);

} // namespace zobu
