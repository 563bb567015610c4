#pragma once
// The English page's keys as they are typed: a line edit that grew by one character
// at its end took one keystroke, of the target character at that place. Lines that
// shrink (backspace, a page turn) or change by more (a surplus passed on, a paste)
// are only remembered, so every key is counted once and a corrected mistake stays a
// mistake.
#include "progress/core/ProgressRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

namespace zobu {

class KeystrokeTally {
public:
    // The longest pause counted as the time of a key: a learner who stops to read is
    // not slow at the key that follows.
    static constexpr std::int64_t kLongestKeyMs = 2000;

    // A new page: every line is empty and the time runs from nowMs.
    void PageShown(std::int64_t nowMs);
    // Line tag (0..9) now holds text; target is its line.
    void LineChanged(int tag, const QString& text, std::string_view target, std::int64_t nowMs, PageTally& tally);

private:
    std::array<qsizetype, 10> lengths_{};
    std::int64_t lastKeyMs_ = 0;
};

} // namespace zobu
