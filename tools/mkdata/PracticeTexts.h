#pragma once
// The Chinese practice texts: code page 936 bytes, double-byte characters only, no line
// breaks, each long enough that an hour's practice does not meet the same page twice.
#include "CharWeights.h"
#include "DecompositionTable.h"
#include "RootChart.h"
#include "VariantForms.h"
#include "WubiDict.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zobu::mkdata {

// Every text holds at least this many bytes (an hour at 150 characters a minute).
inline constexpr size_t kMinTextBytes = 18000;

// A poem of the fortunes-zh collections: title, author, lines joined.
struct Poem {
    std::u32string title;
    std::u32string author;
    std::u32string body;
};

// Reads a fortune file of poems (title line, author line, verse lines, pieces between
// "%" lines; terminal colour codes removed). Throws FileError when it cannot be read.
std::vector<Poem> ReadPoems(const std::filesystem::path& path);

// The pieces of items, separated by sep, in the given order first, then in deterministic
// shuffles of it until the text holds at least minBytes.
std::string RepeatInRounds(const std::vector<std::string>& items, const std::string& sep, size_t minBytes,
                           unsigned seed);

struct TextSources {
    const WubiDict& dict;
    const RootChart& chart;
    const DecompositionTable& decompositions;
    const VariantForms& variants; // forms that no text may use for a simplified character
    const CharWeights& usage;     // how often each character is used in running text
    std::vector<char32_t> hardChars; // characters whose roots needed a hand-written split
    std::vector<Poem> lessonPoems;
    std::vector<Poem> testPoems;
};

struct TextReport {
    int poemsKept = 0;
    int poemsDropped = 0; // a character without a checked decomposition, or not in code page 936
    int poemsStandIn = 0; // a traditional or Japanese form in place of a simplified character
    std::u32string missing; // the characters that made poems drop out
};

// File name -> contents: ZOBU.OV5 .. ZOBU.OVD, Lesson.Dat, Test.Dat, Lesson.Dam, Test.Dam.
std::map<std::string, std::string> BuildChineseTexts(const TextSources& src, TextReport& report);

} // namespace zobu::mkdata
