#include "progress/core/CharReviews.h"

#include <gtest/gtest.h>

namespace zobu {
namespace {

constexpr std::int64_t kNow = 1'800'000'000'000;
constexpr std::int64_t kMinute = 60 * 1000;

TEST(CharReviews, AMissComesBackBeforeOneTypedRight)
{
    std::vector<CharReview> reviews{{QString::fromUtf8("经")}, {QString::fromUtf8("济")}, {QString::fromUtf8("人民")}};
    Answer(reviews[0], true, true, kNow);    // right and quick: ten minutes on
    Answer(reviews[1], false, false, kNow);  // missed: on the next page
    Answer(reviews[2], true, false, kNow);   // right but slow: back to the start too
    EXPECT_EQ(ReviewPage(reviews, kNow + kMinute, 1), std::vector<QString>{QString::fromUtf8("济")});
    EXPECT_EQ(ReviewPage(reviews, kNow + kMinute, 3),
              (std::vector<QString>{QString::fromUtf8("济"), QString::fromUtf8("人民"), QString::fromUtf8("经")}));
    EXPECT_EQ(reviews[0].dueMs, kNow + 10 * kMinute);
    EXPECT_EQ(reviews[1].misses, 1);
}

TEST(CharReviews, RightQuickAnswersSpaceItOutUntilLearned)
{
    CharReview r{QString::fromUtf8("藏")};
    std::int64_t now = kNow;
    std::int64_t lastGap = -1;
    for (int i = 0; i < kLearnedStep - 1; ++i) {
        Answer(r, true, true, now);
        EXPECT_GT(r.dueMs - now, lastGap);  // each gap longer than the one before
        lastGap = r.dueMs - now;
        now = r.dueMs;
        EXPECT_FALSE(Learned(r));
    }
    Answer(r, true, true, now);
    EXPECT_TRUE(Learned(r));
    EXPECT_TRUE(ReviewPage({r}, now, 10).empty());
    Answer(r, false, false, now);  // a miss after all brings it back
    EXPECT_EQ(r.step, 0);
    EXPECT_EQ(ReviewPage({r}, now, 10).size(), 1u);
}

} // namespace
} // namespace zobu
