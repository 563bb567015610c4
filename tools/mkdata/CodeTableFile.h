#pragma once
// The records of ZOBU.FSW: every code page 936 character of the Wubi table with its shortest
// code (also where another character comes first under it, so the hint shows it), every word of 2 to 8 such characters with its code.
#include "WubiDict.h"
#include "wubi/core/CodeTable.h"

#include <array>
#include <vector>

namespace zobu::mkdata {

struct CodeTableCounts {
    int characters = 0;
    std::array<int, 9> wordsByLength{}; // index = characters in the word, 2..8
};

std::vector<CodeRecord> CodeTableRecords(const WubiDict& dict, CodeTableCounts& counts);

} // namespace zobu::mkdata
