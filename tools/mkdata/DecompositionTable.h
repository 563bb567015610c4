#pragma once
// The entries of the decomposition table: every coded character whose derived roots spell
// its full code, with coverage figures for the quality report.
#include "RootDeriver.h"
#include "WubiDict.h"

#include <map>
#include <string>
#include <vector>

namespace zobu::mkdata {

struct Coverage {
    int total = 0;
    int passed = 0;
    std::vector<char32_t> failures; // in the order given
};

struct DecompositionTable {
    std::map<std::string, RootRefs> entries; // code page 936 bytes -> references
    Coverage Of(const std::vector<char32_t>& chars) const;
};

DecompositionTable DeriveDecompositions(const WubiDict& dict, RootDeriver& deriver);

} // namespace zobu::mkdata
