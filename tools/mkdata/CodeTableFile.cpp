/*
 * Turns the dictionary into code records, characters first and then words, leaving out entries
 * without code page 936 bytes. The counts are only added to, so the caller passes them in zeroed.
 */
#include "CodeTableFile.h"

#include "Utf8.h"

namespace zobu::mkdata {

std::vector<CodeRecord> CodeTableRecords(const WubiDict& dict, CodeTableCounts& counts)
{
    std::vector<CodeRecord> records;
    for (const auto& [c, codes] : dict.chars) {
        std::string gbk = GbkChar(c);
        if (gbk.empty())
            continue;
        records.push_back({std::move(gbk), codes.HintCode()});
        ++counts.characters;
    }
    for (const auto& [word, code] : dict.words) {
        // This also guards the index below, as wordsByLength ends at 8.
        if (word.size() < 2 || word.size() > 8)
            continue;
        std::string gbk = GbkText(word);
        if (gbk.empty())
            continue;
        records.push_back({std::move(gbk), code.code});
        ++counts.wordsByLength[word.size()];
    }
    return records;
}

} // namespace zobu::mkdata
