// Key counts of event sequences as fcitx5 and IBus send them to a Qt edit
// (recorded from both frameworks with the shipped Wubi table: keys 60 ms
// apart).
#include "practice/core/ImeKeyCount.h"
#include "platform/core/Cp936.h"
#include "practice/core/PracticeKeys.h"
#include "wubi/core/CodeTable.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zobu {
namespace {

// One event: an input method event (commit, preedit), or a key that reached the
// edit
// ('b' Backspace, 't' a key that types text, 'c' a key that brings a Chinese
// character composed elsewhere, 'o' a key that types nothing:
// Shift, F1).
struct Event {
    const char* commit;
    const char* preedit;
    int ms;
    char key = 0;
};
Event Ime(const char* commit, const char* preedit, int ms)
{
    return {commit, preedit, ms};
}
Event Key(char key, int ms)
{
    return {"", "", ms, key};
}

struct Case {
    const char* name;
    std::vector<Event> events;
    int keys;
    int corrections;
    std::string compositions; // "text:keys" in order, UTF-8
    bool counted = true;
};

std::string Described(std::vector<Composition> compositions)
{
    std::string out;
    for (const Composition& c : compositions)
        out += (out.empty() ? "" : " ") + Cp936ToUtf8(c.text) + ":" + std::to_string(c.keys);
    return out;
}

TEST(ImeKeyCount, CountsRecordedSequences)
{
    const Case cases[] = {
        // fcitx5 shows the code and commits in one event.
        {"fcitx5 k space", {Ime("", "k", 0), Ime("中", "", 60)}, 2, 0, "中:2"},
        {"fcitx5 four keys commit by themselves",
         {Ime("", "y", 0), Ime("", "yy", 60), Ime("", "yyg", 120), Ime("文", "", 180), Ime("", "", 181)},
         4,
         0,
         "文:4"},
        {"fcitx5 a fifth letter commits and starts the next code",
         {Ime("", "k", 0), Ime("", "kh", 60), Ime("", "khl", 120), Ime("", "khlg", 180), Ime("中国", "", 240),
          Ime("", "w", 241), Ime("人", "", 300)},
         6,
         0,
         "中国:4 人:2"},
        {"fcitx5 a space after a full code, then the next code",
         {Ime("", "k", 0), Ime("", "kh", 60), Ime("", "khl", 120), Ime("", "khlg", 180), Ime("中国", "", 240),
          Ime("", "w", 400), Ime("人", "", 460)},
         7,
         0,
         "中国:5 人:2"},
        {"fcitx5 Backspace empties the code",
         {Ime("", "k", 0), Ime("", "", 60), Ime("", "k", 120), Ime("中", "", 180)},
         4,
         1,
         "中:2"},
        {"fcitx5 Backspace inside the code",
         {Ime("", "y", 0), Ime("", "yy", 60), Ime("", "yyg", 120), Ime("", "yy", 180), Ime("", "yyg", 240),
          Ime("文", "", 300)},
         6,
         1,
         "文:6"},
        {"fcitx5 Backspace in the edit and a space",
         {Ime("", "k", 0), Ime("中", "", 60), Key('b', 120), Key('o', 150), Key('t', 180)},
         4,
         1,
         "中:2"},
        {"fcitx5 Esc at the end", {Ime("", "k", 0), Ime("", "", 60)}, 2, 1, ""},
        // IBus shows the first candidate and empties the preedit before it
        // commits.
        {"IBus k space",
         {Ime("", "", 0), Ime("", "中", 60), Ime("", "", 120), Ime("中", "", 121), Ime("", "", 122)},
         2,
         0,
         "中:2"},
        {"IBus the same candidate for two keys",
         {Ime("", "中", 0), Ime("", "中", 60), Ime("", "盅", 120), Ime("", "中国", 180), Ime("", "", 240),
          Ime("中国", "", 241), Ime("", "", 242)},
         5,
         0,
         "中国:5"},
        {"IBus Backspace empties the candidate",
         {Ime("", "中", 0), Ime("", "", 60), Ime("", "中", 120), Ime("", "", 180), Ime("中", "", 181)},
         4,
         1,
         "中:2"},
        {"IBus a word and a character committed together",
         {Ime("", "主", 0), Ime("", "方", 60), Ime("", "亠", 120), Ime("", "文", 180), Ime("", "文中", 240),
          Ime("", "", 300), Ime("文中", "", 301)},
         6,
         0,
         "文中:6"},
        {"IBus punctuation", {Ime("", "", 0), Ime("，", "", 1)}, 1, 0, "，:1"},
        {"IBus Esc", {Ime("", "中", 0), Ime("", "", 60), Ime("", "", 61)}, 2, 1, ""},
        // Text committed with no composition shown: the keys are not known.
        {"no composition", {Ime("中国", "", 0), Key('t', 60)}, 1, 0, "", false},
        {"a key that brings its character composed", {Key('c', 0), Key('t', 60)}, 2, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImeKeyCount count;
        for (const Event& e : c.events) {
            if (e.key)
                count.Key(e.key == 'b'   ? ImeKeyCount::EditKey::Correction
                          : e.key == 't' ? ImeKeyCount::EditKey::Text
                          : e.key == 'c' ? ImeKeyCount::EditKey::Composed
                                         : ImeKeyCount::EditKey::Other);
            else
                count.InputMethod(QString::fromUtf8(e.commit), QString::fromUtf8(e.preedit), e.ms, 0);
        }
        count.Settle();
        EXPECT_EQ(count.Keys(), c.keys);
        EXPECT_EQ(count.Corrections(), c.corrections);
        EXPECT_EQ(count.Counted(), c.counted);
        EXPECT_EQ(Described(count.TakeCompositions()), c.compositions);
    }
}

// The cheapest way through "中国人民经济": the word 中国人民 and the word 经济.
KeyPlan Plan(std::initializer_list<std::pair<const char*, const char*>> steps)
{
    KeyPlan plan;
    for (const auto& [text, code] : steps) {
        KeyStep s{Utf8ToCp936(text), code, KeysForCode(code), 0};
        s.characters = static_cast<int>(s.text.size() / 2);
        plan.keys += s.keys;
        plan.characters += s.characters;
        plan.steps.push_back(s);
    }
    return plan;
}

TEST(AttributeKeys, PairsCompositionsWithTheCheapestWay)
{
    const KeyPlan words = Plan({{"中国人民", "klwn"}, {"经济", "xciy"}});
    const std::string text = Utf8ToCp936("中国人民经济");
    const struct {
        const char* name;
        std::vector<std::pair<const char*, int>> typed; // text and keys, placed one after the other
        std::vector<int> at;                            // where each lands
        std::string items;                              // "text codes used/fewest"
    } cases[] = {
        {"word codes", {{"中国人民", 4}, {"经济", 4}}, {0, 8}, "中国人民 klwn 4/4, 经济 xciy 4/4"},
        {"character by character",
         {{"中", 4}, {"国", 4}, {"人", 4}, {"民", 4}, {"经济", 5}},
         {0, 2, 4, 6, 8},
         "中国人民 klwn 16/4, 经济 xciy 5/4"},
        {"a wrong character is left out, the place typed again counts",
         {{"申", 3}, {"中国人民", 9}, {"中国人民", 4}},
         {0, 0, 0},
         "中国人民 klwn 4/4"},
        {"a gap leaves the word out", {{"中", 2}, {"人民", 4}, {"经济", 4}}, {0, 4, 8}, "经济 xciy 4/4"},
        {"a composition past the word", {{"中国人民经", 8}, {"济", 3}}, {0, 10}, "中国人民经济 klwn xciy 11/8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Composition> compositions;
        for (std::size_t i = 0; i < c.typed.size(); ++i)
            compositions.push_back({Utf8ToCp936(c.typed[i].first), c.at[i], c.typed[i].second});
        std::string items;
        for (const ItemKeys& item : AttributeKeys(words, text, compositions))
            items += (items.empty() ? "" : ", ") + Cp936ToUtf8(item.text) + " " + item.codes + " "
                     + std::to_string(item.keysUsed) + "/" + std::to_string(item.fewestKeys);
        EXPECT_EQ(items, c.items);
    }
}

// A practice of two pages with a small table: the fewest keys add up page by page, and
// the report's list holds each item once with its sums where it took more keys than
// its codes need. A full code commits by itself in fcitx5 (it shows the code), so a
// commit key after it is one too many; IBus (it shows the candidate) waits for one.
TEST(PracticeKeys, ListsItemsTypedLongerOverThePages)
{
    TempDir dir;
    WriteFileBytes(dir / "ZOBU.FSW", EncodeCodeTable({{Utf8ToCp936("中"), "k"}, {Utf8ToCp936("国"), "l"},
                                                       {Utf8ToCp936("中国"), "khlg"}, {Utf8ToCp936("经"), "xca"},
                                                       {Utf8ToCp936("经济"), "xciy"}, {Utf8ToCp936("济"), "iyj"}}));
    for (const bool ibus : {false, true}) {
        SCOPED_TRACE(ibus ? "IBus" : "fcitx5");
        PracticeKeys keys;
        keys.Begin(dir / "ZOBU.FSW");
        std::int64_t ms = 0; // keys a tenth of a second apart
        // A composition of `shown` preedits, then the key that commits it.
        const auto type = [&](const char* text, int at, int shown) {
            for (int i = 0; i < shown; ++i)
                keys.Count().InputMethod({}, ibus ? QString::fromUtf8("中") : QString(i + 1, QChar('a')), ms += 100, at);
            keys.Count().InputMethod(QString::fromUtf8(text), {}, ms += 100, at);
        };
        // Page 1, "中国经济": 中国 by its word code and a space, 经 and 济 by their full
        // codes and a space each.
        type("中国", 0, 4);
        type("经", 4, 3);
        type("济", 6, 3);
        keys.EndPage(Utf8ToCp936("中国经济"));
        // Page 2, "经济中": 经济 by its word code (IBus: and a space), 中 by khk and a space.
        type("经济", 0, ibus ? 4 : 3);
        type("中", 4, 3);
        keys.EndPractice(Utf8ToCp936("经济中"));

        EXPECT_EQ(keys.Fewest(), 8 + 6);
        EXPECT_EQ(keys.Keys(), 5 + 4 + 4 + (ibus ? 5 : 4) + 4);
        std::string longer;
        for (const ItemKeys& item : keys.Longer())
            longer += (longer.empty() ? "" : ", ") + Cp936ToUtf8(item.text) + " " + item.codes + " "
                      + std::to_string(item.keysUsed) + "/" + std::to_string(item.fewestKeys);
        EXPECT_EQ(longer, ibus ? "经济 xciy 8/4, 中 k 4/2" : "经济 xciy 8/4, 中 k 4/2, 中国 khlg 5/4");
    }
}

} // namespace
} // namespace zobu
