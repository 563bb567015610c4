#include "WubiDict.h"

#include "Utf8.h"
#include "platform/core/Errors.h"

#include <fstream>
#include <sstream>

namespace zobu::mkdata {

namespace {

struct Entry {
    std::u32string text;
    std::string code;
    long long weight;
};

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
    std::ifstream in(path);
    if (!in)
        throw FileError("cannot read " + path.string());
    std::vector<Entry> entries;
    std::string line;
    bool body = false;
    while (std::getline(in, line)) {
        if (!body) {
            body = line == "...";
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string text, code, weight;
        if (!std::getline(fields, text, '\t') || !std::getline(fields, code, '\t'))
            continue;
        std::getline(fields, weight, '\t');
        if (!IsWubiCode(code))
            continue;
        long long w = 0;
        try {
            w = weight.empty() ? 0 : std::stoll(weight);
        } catch (const std::exception&) {
            continue;
        }
        entries.push_back({DecodeUtf8(text), code, w});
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
    for (const Entry& e : entries) {
        const Entry*& best = first[e.code];
        if (!best || e.weight > best->weight)
            best = &e;
    }
    for (const auto& [code, e] : first)
        if (e->text.size() == 1)
            dict.firstUnder.emplace(code, e->text[0]);

    std::map<char32_t, long long> fullWeight;
    for (const Entry& e : entries) {
        if (e.text.size() == 1) {
            CharCodes& cc = dict.chars[e.text[0]];
            long long& fw = fullWeight[e.text[0]];
            if (e.code.size() > cc.full.size() || (e.code.size() == cc.full.size() && e.weight > fw)) {
                cc.full = e.code;
                fw = e.weight;
            }
            cc.weight = std::max(cc.weight, e.weight);
            if (first[e.code] == &e && (cc.shortCode.empty() || e.code.size() < cc.shortCode.size()))
                cc.shortCode = e.code;
        } else if (e.text.size() >= 2) {
            WordCode& wc = dict.words[e.text];
            if (wc.code.empty() || e.weight > wc.weight)
                wc = {e.code, e.weight};
        }
    }
    for (auto& [c, cc] : dict.chars)
        if (cc.shortCode.empty())
            cc.shortCode = cc.full;
    return dict;
}

} // namespace zobu::mkdata
