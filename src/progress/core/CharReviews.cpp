#include "progress/core/CharReviews.h"

#include <algorithm>
#include <tuple>

namespace zobu {

void Answer(CharReview& review, bool right, bool quick, std::int64_t nowMs)
{
    if (!right)
        ++review.misses;
    if (right && quick)
        review.step = std::min(review.step + 1, kLearnedStep);
    else
        review.step = 0;
    review.dueMs = nowMs + (Learned(review) ? 0 : kStepDelayMs[review.step]);
}

bool Learned(const CharReview& review)
{
    return review.step >= kLearnedStep;
}

std::vector<QString> ReviewPage(const std::vector<CharReview>& reviews, std::int64_t nowMs, size_t count)
{
    std::vector<const CharReview*> open;
    for (const CharReview& r : reviews)
        if (!Learned(r))
            open.push_back(&r);
    // Due items before the rest; among due ones the lower step (missed more lately),
    // then the more misses, then the longest overdue; the rest by when they come due.
    std::stable_sort(open.begin(), open.end(), [nowMs](const CharReview* a, const CharReview* b) {
        const bool aDue = a->dueMs <= nowMs, bDue = b->dueMs <= nowMs;
        if (aDue != bDue)
            return aDue;
        if (aDue)
            return std::tie(a->step, b->misses, a->dueMs) < std::tie(b->step, a->misses, b->dueMs);
        return a->dueMs < b->dueMs;
    });
    std::vector<QString> page;
    for (size_t i = 0; i < open.size() && page.size() < count; ++i)
        page.push_back(open[i]->text);
    return page;
}

} // namespace zobu
