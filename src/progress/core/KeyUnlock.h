#pragma once
// The English keys of "智能练习", opened one by one: the home keys first, then the
// other letters from the most frequent in English text to the least. The next key
// opens once every open key meets the speed and accuracy targets in the record.
#include "progress/core/ProgressRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace zobu {

// Every letter in the order they open; the first kFirstOpenKeys are open from the start.
inline constexpr std::string_view kKeyOpenOrder = "fjdkslaeitnhorucmwygpbvxqz";
inline constexpr int kFirstOpenKeys = 7;

struct KeyTargets {
    double meanMs = 400;      // time per key: 30 words of five letters a minute
    double accuracy = 0.95;
    int leastTyped = 40;      // a key typed fewer times has not shown its figures yet
};

// How near a key is to its targets, 0..1: the lower of its speed and its accuracy,
// each as a share of its target (1 when met); 0 for a key typed too seldom to tell.
double KeyConfidence(const KeyFigure& figure, const KeyTargets& targets = {});

// The open keys of a learner who had `open` keys open: one more when each of them
// meets both targets (up to every letter), the same otherwise.
int OpenKeysAfter(int open, const std::vector<KeyFigure>& figures, const KeyTargets& targets = {});

// The open letters, in the order they opened.
std::string_view OpenKeys(int open);

// The open key furthest from its targets (of equals, the one opened last): the focus
// of the next page.
char WeakestKey(int open, const std::vector<KeyFigure>& figures, const KeyTargets& targets = {});

} // namespace zobu
