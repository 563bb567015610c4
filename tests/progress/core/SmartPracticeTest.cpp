/*
 * Checks which letter keys a learner has open and the practice pages built from them. The first
 * two tests feed hand-made typing figures to the unlocking rule and to the choice of the weakest
 * key. The others turn a short English text into words, build pages from a set of open keys, a
 * focus key and a seed, and read the pages back word by word. The seed makes a page repeatable, so
 * a failure can be reproduced from it.
 */
#include "progress/core/KeyUnlock.h"
#include "progress/core/SmartText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zobu {
namespace {

// Figures of keys, each typed 100 times at meanMs with `wrong` mistakes.
std::vector<KeyFigure> Figures(std::string_view keys, double meanMs, int wrong = 2)
{
    std::vector<KeyFigure> out;
    for (char k : keys)
        out.push_back({k, 100, wrong, meanMs});
    return out;
}

TEST(KeyUnlock, NextKeyOpensWhenEveryOpenKeyMeetsTheTargets)
{
    const std::string home(OpenKeys(0));
    EXPECT_EQ(home, "fjdksla");
    // Takes the figures by value, so a case alters one key in its own copy; a key missing from the
    // list leaves the copy as it was.
    auto with = [](std::vector<KeyFigure> figures, char key, KeyFigure f) {
        for (KeyFigure& k : figures)
            if (k.key == key)
                k = f;
        return figures;
    };
    // With 300 ms and 2 misses in 100 on all seven home keys, 7 becomes 8. Three rows then spoil
    // one key each, by 520 ms, 9 misses or 10 presses, and the count stays at 7. With 26 open
    // there is no further letter to add.
    const struct {
        const char* what;
        int open;
        std::vector<KeyFigure> figures;
        int expected;
    } cases[] = {
        {"a new learner", 0, {}, 7},
        {"every home key fast and sure", 7, Figures(home, 300), 8},
        {"one key slow", 7, with(Figures(home, 300), 's', {'s', 100, 2, 520}), 7},
        {"one key often wrong", 7, with(Figures(home, 300), 'k', {'k', 100, 9, 300}), 7},
        {"one key typed too seldom", 7, with(Figures(home, 300), 'a', {'a', 10, 0, 300}), 7},
        {"the new key not met yet", 8, Figures(home, 300), 8},
        {"every letter open", 26, Figures(kKeyOpenOrder, 300), 26},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenKeysAfter(c.open, c.figures), c.expected) << c.what;
}

TEST(KeyUnlock, FocusIsTheWeakestOpenKey)
{
    std::vector<KeyFigure> figures = Figures("fjdksla", 300);
    EXPECT_EQ(WeakestKey(7, figures), 'a');  // all met: the one opened last
    // The figures follow the order of the string, so index 2 is d and index 4 is s.
    figures[2].meanMs = 600;                  // d slow
    figures[4].wrong = 50;                    // s wrong half of the time
    EXPECT_EQ(WeakestKey(7, figures), 's');
    // At 600 ms d reaches two thirds of the 400 ms target, yet s with half its presses wrong ranks
    // lower still.
    EXPECT_DOUBLE_EQ(KeyConfidence(figures[2]), 400.0 / 600);
    EXPECT_EQ(WeakestKey(8, figures), 'e');   // a key never typed
}

const char* const kText = "He said, as a lad, that all of us had falls. A flask of salad; dad asked Jill "
                          "to add a sash. Kids like the idea: it is their time to shine and tell tales.";

TEST(SmartText, PagesUseOnlyOpenKeysAndFavourTheFocus)
{
    const EnglishWords words = EnglishWords::FromText(kText);
    for (const auto& [open, focus] : {std::pair<std::string, char>{"fjdksla", 'k'}, {"fjdksla", 'f'},
                                      {"fjdkslaeit", 'e'}, {"fjdkslaeitnhoru", 'u'}}) {
        SCOPED_TRACE(open + " " + focus);
        const std::string page = SmartPage(words, open, focus, 7);
        std::istringstream in(page);
        int count = 0, focused = 0;
        for (std::string w; in >> w; ++count) {
            EXPECT_EQ(w.find_first_not_of(open), std::string::npos) << w;
            EXPECT_GE(w.size(), 2u);
            // A word adds one at most, however often it holds the focus key.
            focused += w.find(focus) != std::string::npos;
        }
        EXPECT_EQ(count, kSmartPageWords);
        EXPECT_GE(focused, kSmartPageWords * kFocusShare);
        EXPECT_EQ(SmartPage(words, open, focus, 7), page);
        EXPECT_NE(SmartPage(words, open, focus, 8), page);
    }
}

TEST(SmartText, EveryOpenKeyIsPractisedNearTheStartOfEveryPage)
{
    const EnglishWords words = EnglishWords::FromText(kText);
    for (const auto& [open, focus] : {std::pair<std::string, char>{"fjdksla", 'k'}, {"fjdkslae", 'e'},
                                      {"fjdkslaeitnhoru", 'u'}}) {
        for (std::uint32_t seed = 0; seed < 300; ++seed) {
            const std::string page = SmartPage(words, open, focus, seed);
            std::istringstream in(page);
            std::string front, w;
            // The limit is tested before the read, so the 17th word is never taken.
            for (int i = 0; i < 16 && in >> w; ++i)
                front += w;
            for (char key : open)
                ASSERT_NE(front.find(key), std::string::npos) << key << " seed " << seed << ": " << front;
        }
    }
}

TEST(SmartText, RealWordsComeFirstAndMadeUpOnesFillIn)
{
    const EnglishWords words = EnglishWords::FromText(kText);
    const std::vector<std::string> fitting = words.Fitting("fjdksla");
    // In the text this word is followed by a semicolon, so finding it shows that punctuation is
    // cut off.
    EXPECT_NE(std::find(fitting.begin(), fitting.end(), "salad"), fitting.end());
    EXPECT_EQ(std::find(fitting.begin(), fitting.end(), "he"), fitting.end());
    // With no word to draw from, every word is made up of open keys all the same.
    const std::string page = SmartPage(EnglishWords::FromText("xyz qqq"), "fjdksla", 'j', 1);
    // The space is in the allowed set because the whole page is searched, separators included.
    EXPECT_EQ(page.find_first_not_of("fjdksla "), std::string::npos);
}

} // namespace
} // namespace zobu
