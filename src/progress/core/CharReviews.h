#pragma once
// The schedule of "薄弱汉字": each character or word the learner typed wrong or slowly
// comes back on a spaced schedule, sooner after a miss and later after each right,
// quick answer, until it has been typed right at speed several times in a row.
#include <QString>

#include <cstdint>
#include <vector>

namespace zobu {

// Steps of the schedule: a miss goes back to step 0; each right, quick answer moves
// one step on; at kLearnedStep the item is learned and leaves the drill.
inline constexpr int kLearnedStep = 5;
// How long after an answer an item at each step comes due again.
inline constexpr std::int64_t kStepDelayMs[kLearnedStep] = {
    0,                  // again on the next page
    10 * 60 * 1000,     // ten minutes
    24 * 3600 * 1000LL, // a day
    3 * 24 * 3600 * 1000LL,
    7 * 24 * 3600 * 1000LL,
};

struct CharReview {
    QString text;            // a character or a word
    int step = 0;
    std::int64_t dueMs = 0;  // when it comes due (UTC milliseconds)
    int misses = 0;          // all misses so far: weighs it in a draw among due items
};

// Applies one answer given at nowMs: a miss, or a slow answer, puts the item back to
// step 0 (a miss counts); a right and quick one moves it a step on.
void Answer(CharReview& review, bool right, bool quick, std::int64_t nowMs);

bool Learned(const CharReview& review);

// Up to `count` items for a page, due ones first (the longest overdue and the most
// missed first), then, to fill the page, those due soonest; learned items never.
std::vector<QString> ReviewPage(const std::vector<CharReview>& reviews, std::int64_t nowMs, size_t count);

} // namespace zobu
