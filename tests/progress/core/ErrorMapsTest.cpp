#include "practice/core/KeyboardMap.h"
#include "progress/core/ErrorMaps.h"

#include <gtest/gtest.h>

using namespace zobu;

// A letter and its capital share a key; means are weighted by the times typed; a
// character without a key is left out.
TEST(ErrorMaps, KeyFiguresGatherPerKey)
{
    const auto keys = FiguresByKey({{'a', 3, 1, 100}, {'A', 1, 1, 300}, {'1', 2, 0, 50}, {'!', 2, 2, 150},
                                    {'\n', 5, 5, 10}, {' ', 4, 0, 80}});
    const int a = LookupKey("a").key, one = LookupKey("1").key, space = LookupKey(" ").key;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys.at(a).key, 'A');
    EXPECT_EQ(keys.at(a).typed, 4);
    EXPECT_EQ(keys.at(a).wrong, 2);
    EXPECT_DOUBLE_EQ(keys.at(a).meanMs, 150);
    EXPECT_EQ(keys.at(one).key, '1');
    EXPECT_DOUBLE_EQ(keys.at(one).ErrorRate(), 0.5);
    EXPECT_EQ(keys.at(space).key, ' ');
}

// Every root of the font appears once in key order; figures of codes that name no
// root of the font are dropped; the seen ones come worst first.
TEST(ErrorMaps, RootRowsAndWorstFirst)
{
    std::array<int, 25> counts{};
    counts[0] = 2; // G: 1101, 1102
    counts[1] = 1; // F: 1201
    counts[24] = 1; // X: 5501
    const auto rows = RootRows(counts, {{"1102", 1, 3}, {"1201", 4, 0}, {"5501", 1, 1}, {"1100", 0, 9}, {"1103", 0, 5}});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].rootCode, "1101");
    EXPECT_EQ(rows[0].figure.Total(), 0);
    EXPECT_EQ(rows[1].letter, 'G');
    EXPECT_EQ(rows[1].slot, 1);
    EXPECT_EQ(rows[3].letter, 'X');

    std::vector<std::string> order;
    for (const RootRow& r : WorstFirst(rows))
        order.push_back(r.rootCode);
    EXPECT_EQ(order, (std::vector<std::string>{"1102", "5501", "1201"}));
}

TEST(ErrorMaps, ColourRunsFromGreenToRed)
{
    EXPECT_GT(ErrorColour(0).green(), ErrorColour(0).red());
    EXPECT_GT(ErrorColour(kWorstShownRate).red(), ErrorColour(kWorstShownRate).green());
    EXPECT_EQ(ErrorColour(1.0), ErrorColour(kWorstShownRate));
}
