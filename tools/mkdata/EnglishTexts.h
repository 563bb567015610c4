#pragma once
// The English practice texts: graded beginner drills (ZOBU.OV1), prose for the
// intermediate and advanced lessons (ZOBU.OV2, ZOBU.OV3 and their backups
// ZOBU.BV2, ZOBU.BV3) and digits and symbols (ZOBU.OV4). Printable ASCII only;
// line breaks are CR LF and every line ends with a space, because the reader
// drops line breaks and the words on either side must stay apart.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zobu::mkdata {

// Screen lines of the practice pages are 60 bytes.
inline constexpr size_t PracticeLineBytes = 60;

// Words of a word list file: whitespace separated, lines starting with # skipped.
std::vector<std::string> ParseWordList(std::string_view text);

// Drills from the home row outward: each step adds keys, drills them against
// their home keys and then types the words made of the keys learned so far.
// Every line holds exactly 60 bytes, the last a space.
std::string MakeBeginnerText(const std::vector<std::string>& words);

// Digits, prices, dates, times, sums and symbol drills as running text.
std::string MakeSymbolsText();

// Running text from the output of the `bible` program: chapter headings and
// verse numbers removed, one paragraph per chapter.
std::string ProseFromBibleOutput(std::string_view output);

// Wraps running text into lines of at most `width` bytes, each ending with a
// space and CR LF.
std::string WrapText(std::string_view text, size_t width);

void WriteEnglishTexts(const std::filesystem::path& dataDir, const std::filesystem::path& installDir);

} // namespace zobu::mkdata
