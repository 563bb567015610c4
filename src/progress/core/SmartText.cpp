#include "progress/core/SmartText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zobu {
namespace {

constexpr size_t kLeastWords = 2;
constexpr size_t kMostWords = 10;
constexpr size_t kMostMadeUp = 7;
// Below this many real words, a pool is filled up with made-up ones.
constexpr size_t kEnoughWords = 12;
// The words at the start of a page that hold every open key between them.
constexpr size_t kCoveredWords = 16;

bool OnlyOpen(std::string_view word, std::string_view open)
{
    return std::all_of(word.begin(), word.end(), [&](char c) { return open.find(c) != std::string_view::npos; });
}

bool Holds(std::string_view word, char c)
{
    return word.find(c) != std::string_view::npos;
}

// A pool of at least kEnoughWords words for the page, made up where real ones are few.
std::vector<std::string> Pool(const EnglishWords& words, std::vector<std::string> real, std::string_view open,
                              char focus, std::mt19937& rng)
{
    std::set<std::string> seen(real.begin(), real.end());
    for (int tries = 0; real.size() < kEnoughWords && tries < 200; ++tries) {
        std::string w = words.MadeUp(open, focus, rng);
        if (seen.insert(w).second)
            real.push_back(std::move(w));
    }
    return real;
}

// A fitting word holding key, and focus too when focus is not 0; made up where no real
// word does.
std::string WordHolding(const EnglishWords& words, const std::vector<std::string>& fitting, std::string_view open,
                        char key, char focus, std::mt19937& rng)
{
    std::vector<const std::string*> holding;
    for (const std::string& w : fitting)
        if (Holds(w, key) && (!focus || Holds(w, focus)))
            holding.push_back(&w);
    if (!holding.empty())
        return *holding[std::uniform_int_distribution<size_t>(0, holding.size() - 1)(rng)];
    std::string made = words.MadeUp(open, key, rng);
    if (focus && !Holds(made, focus))
        made.insert(made.begin() + static_cast<std::ptrdiff_t>(
                                       std::uniform_int_distribution<size_t>(0, made.size())(rng)),
                    focus);
    return made;
}

// Every open key gets a word among the first kCoveredWords of the page, so even a page
// cut short to a few lines practises each of them. A key missing there takes the place
// of a word without the focus key where there is one, else of a focus word with a word
// that holds both, so the focus keeps its share.
void CoverOpenKeys(std::vector<std::string>& page, const EnglishWords& words, const std::vector<std::string>& fitting,
                   std::string_view open, char focus, std::mt19937& rng)
{
    const size_t front = std::min(page.size(), kCoveredWords);
    std::vector<bool> kept(front, false);
    for (char key : open) {
        size_t at = 0;
        while (at < front && !Holds(page[at], key))
            ++at;
        if (at < front) {
            kept[at] = true;
            continue;
        }
        std::vector<size_t> plain, focused;
        for (size_t i = 0; i < front; ++i)
            if (!kept[i])
                (Holds(page[i], focus) ? focused : plain).push_back(i);
        const std::vector<size_t>& free = plain.empty() ? focused : plain;
        if (free.empty())
            return;
        const size_t place = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)];
        page[place] = WordHolding(words, fitting, open, key, plain.empty() ? focus : 0, rng);
        kept[place] = true;
    }
}

} // namespace

EnglishWords EnglishWords::FromText(std::string_view text)
{
    std::set<std::string> found;
    std::string word;
    auto flush = [&] {
        if (word.size() >= kLeastWords && word.size() <= kMostWords)
            found.insert(word);
        word.clear();
    };
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z')
            word += c;
        else
            flush();
    }
    flush();
    return EnglishWords(std::vector<std::string>(found.begin(), found.end()));
}

EnglishWords::EnglishWords(std::vector<std::string> words) : words_(std::move(words))
{
    for (const std::string& w : words_) {
        int from = kEdge;
        for (char c : w) {
            const int to = c - 'a';
            if (to < 0 || to >= 26)
                break;
            ++pairs_[from][to];
            from = to;
        }
        ++pairs_[from][kEdge];
    }
}

std::vector<std::string> EnglishWords::Fitting(std::string_view open) const
{
    std::vector<std::string> out;
    for (const std::string& w : words_)
        if (OnlyOpen(w, open))
            out.push_back(w);
    return out;
}

std::string EnglishWords::MadeUp(std::string_view open, char focus, std::mt19937& rng) const
{
    std::string best;
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string word;
        int from = kEdge;
        while (word.size() < kMostMadeUp) {
            // Each open letter weighs its pair count, plus a little so that a letter
            // never seen after this one is still possible; the end weighs its count once
            // the word has two letters.
            std::vector<double> weights;
            for (char c : open)
                weights.push_back(pairs_[from][c - 'a'] + 0.05);
            weights.push_back(word.size() >= kLeastWords ? pairs_[from][kEdge] + 0.05 : 0.0);
            std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
            const size_t next = pick(rng);
            if (next == open.size())
                break;
            word += open[next];
            from = open[next] - 'a';
        }
        if (!focus || Holds(word, focus))
            return word;
        best = std::move(word);
    }
    // No attempt held the focus key: it takes a place of its own.
    std::uniform_int_distribution<size_t> at(0, best.size());
    best.insert(best.begin() + static_cast<std::ptrdiff_t>(at(rng)), focus);
    return best;
}

std::string SmartPage(const EnglishWords& words, std::string_view open, char focus, std::uint32_t seed, int count)
{
    std::mt19937 rng(seed);
    const std::vector<std::string> fitting = words.Fitting(open);
    std::vector<std::string> withFocus;
    for (const std::string& w : fitting)
        if (Holds(w, focus))
            withFocus.push_back(w);
    const std::vector<std::string> focusPool = Pool(words, withFocus, open, focus, rng);
    const std::vector<std::string> anyPool = Pool(words, fitting, open, 0, rng);

    const int focused = static_cast<int>(std::ceil(count * kFocusShare));
    std::vector<std::string> page;
    for (int i = 0; i < count; ++i) {
        const std::vector<std::string>& pool = i < focused ? focusPool : anyPool;
        std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
        page.push_back(pool[pick(rng)]);
    }
    std::shuffle(page.begin(), page.end(), rng);
    CoverOpenKeys(page, words, fitting, open, focus, rng);
    std::string text;
    for (const std::string& w : page)
        text += (text.empty() ? "" : " ") + w;
    return text;
}

std::vector<std::string> WordLines(std::string_view words, std::size_t lines, std::size_t lineBytes)
{
    std::vector<std::string> out(1);
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        const std::string_view word = words.substr(at, end - at);
        at = end + 1;
        if (word.empty() || word.size() + 1 > lineBytes)
            continue;
        if (out.back().size() + word.size() + 1 > lineBytes) {
            if (out.size() >= lines)
                break;
            out.emplace_back();
        }
        out.back().append(word).push_back(' ');
    }
    return out;
}

} // namespace zobu
