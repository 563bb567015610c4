#pragma once
// The 86 Wubi code table of rime-data-wubi (wubi86.dict.yaml): each character's full
// and short code, each word's code, and the weights that rank the candidates.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zobu::mkdata {

struct CharCodes {
    std::string full;      // the longest code (the one the Wubi rules give)
    std::string shortCode; // shortest code under which the character comes first, else full
    double weight = 0;     // highest weight of the character under any code
    std::string shortest;  // shortest code of the table, first candidate or not (shortCode on a tie)

    // The code the hint shows: the shortest one, where it is known.
    const std::string& HintCode() const { return shortest.empty() ? shortCode : shortest; }
};

struct WordCode {
    std::string code;
    double weight = 0;
};

struct WubiDict {
    std::map<char32_t, CharCodes> chars;
    std::map<std::u32string, WordCode> words; // 2 or more characters
    // Characters in the order they come first under a code, for each code.
    std::map<std::string, char32_t> firstUnder;
};

// Reads the table; codes starting with z (not Wubi codes) and commented lines are skipped.
// Throws FileError when the file cannot be read or holds no entry.
WubiDict ReadWubiDict(const std::filesystem::path& path);

} // namespace zobu::mkdata
