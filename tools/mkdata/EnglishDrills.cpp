#include "DeterministicRandom.h"
#include "EnglishTexts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace zobu::mkdata {
namespace {

// The keys each step adds, home row first, then the row above, then below.
constexpr std::array<std::string_view, 15> Steps = {
    "fj", "dk", "sl", "a;", "gh", "ei", "ru", "ty", "wo", "qp", "vm", "bn", "c,", "x.", "z/"};

// The home key of the finger that types a key.
char HomeKey(char key)
{
    static constexpr std::string_view columns[] = {"qaz", "wsx", "edc", "rtfgvb", "yuhjnm", "ik,", "ol.", "p;/"};
    static constexpr std::string_view homes = "asdfjkl;";
    for (size_t i = 0; i < 8; ++i)
        if (columns[i].find(key) != std::string_view::npos)
            return homes[i];
    return key;
}

// Fills a line of 60 bytes from pieces; the last byte is a space and the
// room left at the end takes short groups of the step's keys.
class LineFiller {
public:
    LineFiller(std::string& out, std::string_view keys) : out_(out), keys_(keys) {}

    // Adds a piece with its space; false when the line has no room for it.
    bool Add(const std::string& piece)
    {
        if (line_.size() + piece.size() + 1 > PracticeLineBytes)
            return false;
        line_ += piece;
        line_ += ' ';
        return true;
    }

    // Adds a piece, first closing the line when it has no room.
    void Put(const std::string& piece)
    {
        if (!Add(piece)) {
            Finish();
            Add(piece);
        }
    }

    void Finish()
    {
        const size_t left = PracticeLineBytes - line_.size();
        if (left == 0) {
        } else if (left == 1) {
            line_.insert(line_.size() - 1, 1, ' ');
        } else {
            std::string fill;
            for (size_t i = 0; fill.size() < left - 1; ++i) {
                fill += keys_[i % keys_.size()];
                if (i % 3 == 2)
                    fill += ' ';
            }
            fill.resize(left - 1);
            if (fill.back() == ' ')
                fill.back() = keys_[0];
            line_ += fill + ' ';
        }
        out_ += line_;
        line_.clear();
        ++lines_;
    }

    int Lines() const { return lines_; }

private:
    std::string& out_;
    std::string_view keys_;
    std::string line_;
    int lines_ = 0;
};

bool UsesOnly(const std::string& word, const std::string& keys)
{
    return std::all_of(word.begin(), word.end(), [&](char c) { return keys.find(c) != std::string::npos; });
}

void AddKeyDrills(std::string& out, std::string_view newKeys)
{
    LineFiller line(out, newKeys);
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < newKeys.size(); ++i) {
            const char key = newKeys[i];
            // A key is drilled against the home key of its finger, a home key
            // against the other key of its step.
            const char home = HomeKey(key) != key ? HomeKey(key) : newKeys[(i + 1) % newKeys.size()];
            const std::string k(1, key), h(1, home);
            for (const std::string& group : {k + k + k, h + k + h, k + h + k, h + h + k + k, k + h + h + k})
                line.Put(group);
        }
    }
    line.Finish();
}

// Words of the keys learned so far; made-up groups while there are too few.
std::vector<std::string> StepWords(const std::vector<std::string>& words, const std::string& known,
    DeterministicRandom& random)
{
    std::vector<std::string> chosen;
    for (const std::string& w : words)
        if (UsesOnly(w, known))
            chosen.push_back(w);
    while (chosen.size() < 12) {
        std::string group;
        const uint32_t length = 2 + random.Below(3);
        for (uint32_t i = 0; i < length; ++i)
            group += known[random.Below(static_cast<uint32_t>(known.size()))];
        chosen.push_back(group);
    }
    return chosen;
}

// Two words in three come from those with a key of this step, when there are any.
const std::string& PickWord(const std::vector<std::string>& pool, std::string_view newKeys, DeterministicRandom& random)
{
    std::vector<const std::string*> fresh;
    for (const std::string& w : pool)
        if (w.find_first_of(newKeys) != std::string::npos)
            fresh.push_back(&w);
    if (!fresh.empty() && random.Below(3) != 0)
        return *fresh[random.Below(static_cast<uint32_t>(fresh.size()))];
    return pool[random.Below(static_cast<uint32_t>(pool.size()))];
}

void AddWordLines(std::string& out, const std::vector<std::string>& pool, std::string_view newKeys,
    int lineCount, DeterministicRandom& random, bool sentences)
{
    LineFiller line(out, newKeys);
    bool capital = true;
    while (line.Lines() < lineCount) {
        std::string word = PickWord(pool, newKeys, random);
        if (sentences) {
            if (capital)
                word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
            capital = random.Below(6) == 0;
            if (capital)
                word += random.Below(4) == 0 ? "," : ".";
            if (word.back() == ',')
                capital = false;
        }
        line.Put(word);
    }
}

} // namespace

std::vector<std::string> ParseWordList(std::string_view text)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string lineText;
    while (std::getline(in, lineText)) {
        if (!lineText.empty() && lineText[0] == '#')
            continue;
        std::istringstream line(lineText);
        std::string word;
        while (line >> word)
            words.push_back(word);
    }
    return words;
}

std::string MakeBeginnerText(const std::vector<std::string>& words)
{
    DeterministicRandom random(2005);
    std::string out;
    std::string known;
    for (std::string_view step : Steps) {
        known += step;
        AddKeyDrills(out, step);
        AddWordLines(out, StepWords(words, known, random), step, 8, random, false);
    }
    // Last, whole sentences with capitals and punctuation over all the keys.
    AddWordLines(out, StepWords(words, known, random), "fj", 40, random, true);
    return out;
}

} // namespace zobu::mkdata
