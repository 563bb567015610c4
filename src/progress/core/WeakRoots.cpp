/*
 * Turns a root's answers into a weight and draws a page of roots by these weights. RootWeight also
 * serves the drill of weak characters, so a change to it shifts both.
 */
#include "progress/core/WeakRoots.h"

#include "wubi/core/RootDrill.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace zobu {

namespace {
constexpr std::size_t kCodeLength = 4;
constexpr double kWeightFloor = 0.01;
} // namespace

double RootWeight(const RootFigure& figure)
{
    // A root never drilled has the rate 1/2 and weighs about 0.026; three wrong answers out of
    // three give 4/5 and about 0.27, some ten times as much.
    const double rate = (figure.wrong + 1.0) / (figure.Total() + 2.0);
    return kWeightFloor + std::pow(rate, 6);
}

std::string WeakRootPage(const std::string& pool, const std::vector<RootFigure>& figures, std::mt19937& rng)
{
    std::map<std::string, const RootFigure*> byCode;
    for (const RootFigure& f : figures)
        byCode[f.rootCode] = &f;
    // Weighted draw without replacement: each root gets the key u^(1/w) for a uniform
    // u, and the largest keys win.
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<std::pair<double, std::string>> keyed;
    // An incomplete code at the end of the pool is ignored.
    for (std::size_t i = 0; i + kCodeLength <= pool.size(); i += kCodeLength) {
        std::string code = pool.substr(i, kCodeLength);
        const auto it = byCode.find(code);
        const double weight = RootWeight(it == byCode.end() ? RootFigure{code} : *it->second);
        // The floor keeps the weight at 0.01 or more, so the exponent stays at 100 or below.
        keyed.emplace_back(std::pow(uniform(rng), 1.0 / weight), std::move(code));
    }
    const std::size_t take = std::min<std::size_t>(keyed.size(), kRootPageCells);
    std::partial_sort(keyed.begin(), keyed.begin() + static_cast<std::ptrdiff_t>(take), keyed.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string page;
    for (std::size_t i = 0; i < take; ++i)
        page += keyed[i].second;
    return page;
}

} // namespace zobu
