#pragma once
// The pages of "智能练习": real English words made only of the open keys, with the
// focus key in a good share of them; where too few real words fit, pronounceable
// made-up words from a letter model of the same words fill in.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

inline constexpr int kSmartPageWords = 60;
// The least share of a page's words that hold the focus key.
inline constexpr double kFocusShare = 0.4;

class EnglishWords {
public:
    // The words of 2 to 10 letters of text (letters a-z, any case), each once.
    static EnglishWords FromText(std::string_view text);
    explicit EnglishWords(std::vector<std::string> words);

    // The words made only of letters in open.
    std::vector<std::string> Fitting(std::string_view open) const;
    // A made-up word of 2 to 7 open letters that follows the letter pairs of the
    // words, holding focus (when focus is not 0).
    std::string MadeUp(std::string_view open, char focus, std::mt19937& rng) const;

    size_t Size() const { return words_.size(); }

private:
    static constexpr int kEdge = 26;  // the start or the end of a word
    std::vector<std::string> words_;
    // How often letter (or the start) `from` is followed by letter (or the end) `to`.
    std::array<std::array<std::uint32_t, 27>, 27> pairs_{};
};

// A page of `count` words separated by spaces, only of open letters, at least
// kFocusShare of them holding focus; the same seed gives the same page.
std::string SmartPage(const EnglishWords& words, std::string_view open, char focus, std::uint32_t seed,
                      int count = kSmartPageWords);

// The first lines of a page: words (parted by spaces) of at most lineBytes - 1 letters
// in at most `lines` lines of at most lineBytes bytes, each word followed by a space,
// as the lines of the English lessons end.
std::vector<std::string> WordLines(std::string_view words, std::size_t lines, std::size_t lineBytes);

} // namespace zobu
