#pragma once
// The pages of "薄弱汉字": the characters and words the learner typed wrong or with
// more keys than they need, each on the spaced schedule of CharReviews, drawn onto
// pages with the weights of the weak-root drill and answered by what is typed on them.
#include "progress/core/CharReviews.h"
#include "progress/core/ProgressRecord.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zobu {

// The most time per character of a quick answer: 30 characters a minute.
inline constexpr std::int64_t kQuickCharMs = 2000;
// The most copies of one item on a page.
inline constexpr int kMostCopies = 2;

// The items of the drill at nowMs: the scheduled ones not yet learned; each character
// typed wrong and each item typed with more keys than it needs that is not scheduled
// yet, due at once. A character typed wrong more often than its schedule has missed
// it (a miss in another lesson) is due again at once from step 0, learned or not.
// Only Chinese characters and words of them take part.
std::vector<CharReview> WeakCharItems(const std::vector<CharReview>& reviews, const std::vector<CharFigure>& wrong,
                                      const std::vector<CharKeyFigure>& keys, std::int64_t nowMs);

class WeakCharDrill {
public:
    explicit WeakCharDrill(std::vector<CharReview> items = {});

    // No item left to practise.
    bool Empty() const;
    const std::vector<CharReview>& Items() const { return items_; }

    // The text whose characters fill up a page once its items are on it (code page 936,
    // read from its start; the items themselves and punctuation are left out).
    void SetFiller(std::string text);
    // A page of at most `lines` lines of at most lineBytes bytes (code page 936), items
    // parted by full-width spaces and never split over lines: the items due at nowMs
    // first, the most urgent first, then items drawn with the weak-root drill's weights
    // (steps taken as right answers, misses as wrong ones), each at most kMostCopies
    // times; then characters of the filler text, continuing where the last page left it.
    std::vector<std::string> NextPage(std::size_t lines, std::size_t lineBytes, std::int64_t nowMs,
                                      std::mt19937& rng);
    // Line (from 0) of the page now holds typedBytes bytes at nowMs. The bytes that came
    // share the time since bytes last came; bytes cut from a line (a correction, a
    // surplus passed on) hand their time to the next that come. The first bytes of a
    // page are not timed: the learner reads the new page first.
    void LineTyped(std::size_t line, std::size_t typedBytes, std::int64_t nowMs);
    // The answers of the page typed (its lines' bytes) at nowMs, once: each item it
    // reached is right when every copy was typed as it stands and quick when each took
    // at most kQuickCharMs a character. A miss or a slow answer always counts; a right,
    // quick one moves an item on only when it was due. Returns the schedules changed.
    std::vector<CharReview> Grade(const std::vector<std::string>& typed, std::int64_t nowMs);

private:
    struct Placed {
        std::size_t item, line, offset;
    };
    std::vector<CharReview> items_;
    std::vector<std::string> bytes_; // each item in code page 936
    std::vector<Placed> placed_;
    std::vector<std::vector<double>> byteMs_; // per line: the time of each typed byte
    std::vector<double> carry_;               // time of bytes cut from a line
    std::int64_t lastMs_ = -1;
    std::string filler_;
    std::size_t fillerAt_ = 0;
    std::set<std::string> itemBytes_;

    std::string NextFiller();
};

} // namespace zobu
