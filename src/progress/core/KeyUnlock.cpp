/*
 * Decides which letters are open and which one needs work. Everything rests on KeyConfidence:
 * OpenKeysAfter opens another letter when all open ones reach 1, and WeakestKey picks the lowest.
 */
#include "progress/core/KeyUnlock.h"

#include <algorithm>

namespace zobu {
namespace {

KeyFigure FigureOf(char key, const std::vector<KeyFigure>& figures)
{
    for (const KeyFigure& f : figures)
        if (f.key == key)
            return f;
    return {key};
}

} // namespace

double KeyConfidence(const KeyFigure& figure, const KeyTargets& targets)
{
    // Too few presses, or no usable mean time to divide by, count as no confidence.
    if (figure.typed < targets.leastTyped || figure.meanMs <= 0)
        return 0;
    // Against a 400 ms target, a 500 ms mean gives 0.8.
    const double speed = std::min(1.0, targets.meanMs / figure.meanMs);
    const double accuracy = std::min(1.0, (1.0 - figure.ErrorRate()) / targets.accuracy);
    return std::min(speed, accuracy);
}

std::string_view OpenKeys(int open)
{
    // Out-of-range counts are pulled in: 0 gives the first 7 letters, 40 gives all 26.
    return kKeyOpenOrder.substr(0, static_cast<size_t>(std::clamp<int>(open, kFirstOpenKeys,
                                                                       static_cast<int>(kKeyOpenOrder.size()))));
}

int OpenKeysAfter(int open, const std::vector<KeyFigure>& figures, const KeyTargets& targets)
{
    const std::string_view keys = OpenKeys(open);
    const bool allMet = std::all_of(keys.begin(), keys.end(), [&](char key) {
        return KeyConfidence(FigureOf(key, figures), targets) >= 1.0;
    });
    const int now = static_cast<int>(keys.size());
    // At most one letter opens per call, however good the figures are.
    return allMet ? std::min(now + 1, static_cast<int>(kKeyOpenOrder.size())) : now;
}

char WeakestKey(int open, const std::vector<KeyFigure>& figures, const KeyTargets& targets)
{
    const std::string_view keys = OpenKeys(open);
    char weakest = keys.back();
    // Above the highest confidence of 1, so the first key examined is taken.
    double lowest = 2;
    // Going backwards with a strict comparison lets the latest opened key win ties.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        const double confidence = KeyConfidence(FigureOf(*it, figures), targets);
        if (confidence < lowest) {
            lowest = confidence;
            weakest = *it;
        }
    }
    return weakest;
}

} // namespace zobu
