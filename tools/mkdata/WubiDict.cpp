/*
 * Turns the lines of the Wubi dictionary into lookup tables for characters, words and first
 * candidates. All entries are read into one vector, the winner under each code is found, and only
 * then are the characters' codes chosen, because a short code depends on who comes first under it.
 * A last pass fills the gaps.
 */
#include "WubiDict.h"

#include "TextFiles.h"
#include "Utf8.h"
#include "platform/core/Errors.h"


namespace zobu::mkdata {

namespace {

struct Entry {
    std::u32string text;
    std::string code;
    double weight;
};

// Accepts one to four letters from a to y; a z in any place is refused.
bool IsWubiCode(const std::string& code)
{
    if (code.empty() || code.size() > 4 || code[0] == 'z')
        return false;
    for (char c : code)
        if (c < 'a' || c > 'y')
            return false;
    return true;
}

std::vector<Entry> ReadEntries(const std::filesystem::path& path)
{
    std::vector<Entry> entries;
    for (const std::string& line : RimeEntryLines(path)) {
        const std::vector<std::string> f = SplitTabs(line);
        if (f.size() < 2 || !IsWubiCode(f[1]))
            continue;
        double w = 0;
        try {
            // A missing or empty weight counts as 0, while an unreadable one drops the line.
            w = f.size() > 2 && !f[2].empty() ? std::stod(f[2]) : 0;
        } catch (const std::exception&) {
            continue;
        }
        entries.push_back({DecodeUtf8(f[0]), f[1], w});
    }
    if (entries.empty())
        throw FileError("no Wubi codes in " + path.string());
    return entries;
}

} // namespace

WubiDict ReadWubiDict(const std::filesystem::path& path)
{
    const std::vector<Entry> entries = ReadEntries(path);
    WubiDict dict;
    // The first candidate of each code: the highest weight, the earlier line on a tie.
    std::map<std::string, const Entry*> first;
    // The map points into entries, which must therefore stay unchanged. The strict comparison
    // keeps the earlier line on a tie.
    for (const Entry& e : entries) {
        const Entry*& best = first[e.code];
        if (!best || e.weight > best->weight)
            best = &e;
    }
    for (const auto& [code, e] : first)
        if (e->text.size() == 1)
            dict.firstUnder.emplace(code, e->text[0]);

    std::map<char32_t, double> fullWeight;
    for (const Entry& e : entries) {
        if (e.text.size() == 1) {
            CharCodes& cc = dict.chars[e.text[0]];
            double& fw = fullWeight[e.text[0]];
            // The longest code wins whatever its weight; weight decides only between equal
            // lengths. Thus fw belongs to the chosen code, whereas cc.weight is the maximum over
            // all codes.
            if (e.code.size() > cc.full.size() || (e.code.size() == cc.full.size() && e.weight > fw)) {
                cc.full = e.code;
                fw = e.weight;
            }
            cc.weight = std::max(cc.weight, e.weight);
            if (cc.shortest.empty() || e.code.size() < cc.shortest.size())
                cc.shortest = e.code;
            // Compares addresses: this very entry must be the winner under its code.
            if (first[e.code] == &e && (cc.shortCode.empty() || e.code.size() < cc.shortCode.size()))
                cc.shortCode = e.code;
        } else if (e.text.size() >= 2) {
            WordCode& wc = dict.words[e.text];
            if (wc.code.empty() || e.weight > wc.weight)
                wc = {e.code, e.weight};
        }
    }
    // A character that is never first falls back to its full code. On equal length shortCode
    // replaces shortest: with "ab" as shortest and "cd" as shortCode, both become "cd".
    for (auto& [c, cc] : dict.chars) {
        if (cc.shortCode.empty())
            cc.shortCode = cc.full;
        if (cc.shortCode.size() <= cc.shortest.size())
            cc.shortest = cc.shortCode;
    }
    return dict;
}

} // namespace zobu::mkdata
