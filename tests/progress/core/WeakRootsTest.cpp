#include "progress/core/WeakRoots.h"

#include "wubi/core/RootDrill.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace zobu;

namespace {

// The 200 roots of a font with eight roots on every key.
std::string FullPool()
{
    std::array<int, 25> counts;
    counts.fill(8);
    return RootPool(counts);
}

std::vector<std::string> Codes(const std::string& page)
{
    std::vector<std::string> codes;
    for (std::size_t i = 0; i + 4 <= page.size(); i += 4)
        codes.push_back(page.substr(i, 4));
    return codes;
}

} // namespace

TEST(WeakRoots, WrongRootsComeOftenRightOnesSeldomAndEveryRootCanAppear)
{
    const std::string pool = FullPool();
    ASSERT_EQ(pool.size(), 800u);
    const std::vector<RootFigure> figures = {{"1101", 0, 10}, {"1102", 10, 0}, {"1103", 0, 1}};
    std::mt19937 rng(15);
    std::map<std::string, int> seen;
    const int pages = 2000;
    for (int p = 0; p < pages; ++p) {
        const auto codes = Codes(WeakRootPage(pool, figures, rng));
        ASSERT_EQ(codes.size(), static_cast<std::size_t>(kRootPageCells));
        ASSERT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size()) << "page " << p;
        for (const auto& c : codes) {
            ASSERT_NE(pool.find(c), std::string::npos) << c;
            ++seen[c];
        }
    }
    EXPECT_EQ(seen.size(), 200u); // every root came at least once
    EXPECT_GT(seen["1101"], 10 * seen["1102"]);
    EXPECT_GT(seen["1101"], pages / 4); // back within a few pages
    EXPECT_GT(seen["1103"], seen["1201"]); // answered wrong once beats never drilled
    EXPECT_GT(seen["1201"], seen["1102"]); // never drilled counts as weak
}

TEST(WeakRoots, WeightsOrderByErrorRate)
{
    EXPECT_GT(RootWeight({"1101", 0, 5}), RootWeight({"1101", 0, 0}));
    EXPECT_GT(RootWeight({"1101", 0, 0}), RootWeight({"1101", 5, 0}));
    EXPECT_GT(RootWeight({"1101", 100, 0}), 0.0);
}
