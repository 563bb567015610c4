/*
 * Derives root references for the dictionary's characters, keyed by their code page 936 bytes, and
 * measures coverage by looking up the same keys. A character left out while deriving, for want of
 * bytes or of roots, therefore counts as a failure in Of.
 */
#include "DecompositionTable.h"

#include "Utf8.h"

namespace zobu::mkdata {

Coverage DecompositionTable::Of(const std::vector<char32_t>& chars) const
{
    Coverage c;
    for (char32_t ch : chars) {
        ++c.total;
        if (entries.count(GbkChar(ch)))
            ++c.passed;
        else
            c.failures.push_back(ch);
    }
    return c;
}

DecompositionTable DeriveDecompositions(const WubiDict& dict, RootDeriver& deriver)
{
    DecompositionTable table;
    for (const auto& [c, codes] : dict.chars) {
        const std::string gbk = GbkChar(c);
        if (gbk.empty())
            continue;
        if (auto refs = deriver.Derive(c, codes.full))
            table.entries.emplace(gbk, *refs);
    }
    return table;
}

} // namespace zobu::mkdata
