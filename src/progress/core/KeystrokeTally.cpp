/*
 * Turns the successive lengths of a page's lines into keystrokes: growth by exactly one reports
 * the target character at that place to the PageTally, timed from the key before, on whichever
 * line that was.
 */
#include "progress/core/KeystrokeTally.h"

#include <algorithm>

namespace zobu {

void KeystrokeTally::PageShown(std::int64_t nowMs)
{
    lengths_.fill(0);
    lastKeyMs_ = nowMs;
}

void KeystrokeTally::LineChanged(int tag, const QString& text, std::string_view target, std::int64_t nowMs,
                                 PageTally& tally)
{
    if (tag < 0 || tag >= static_cast<int>(lengths_.size()))
        return;
    qsizetype& length = lengths_[static_cast<std::size_t>(tag)];
    const qsizetype before = length;
    length = text.size();
    if (length != before + 1 || static_cast<std::size_t>(before) >= target.size())
        return;
    const char expected = target[static_cast<std::size_t>(before)];
    const bool right = text.back().unicode() == static_cast<unsigned char>(expected);
    // A pause of 5000 ms counts as 2000, and a clock that stepped back counts as 0.
    const std::int64_t ms = std::clamp<std::int64_t>(nowMs - lastKeyMs_, 0, kLongestKeyMs);
    lastKeyMs_ = nowMs;
    tally.Key(expected, right, static_cast<int>(ms));
}

} // namespace zobu
