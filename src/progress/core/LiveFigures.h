#pragma once
// The speed and accuracy a practice page shows while the learner types: the pages
// already counted in the practice statistics plus the lines on screen now.
#include "practice/core/LxStat.h"
#include "practice/core/Score.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace zobu {

// The keys of a Chinese practice: 击键 (keys per second) and 码长 (keys per character).
struct KeyRates {
    bool counted = false; // false: the input method showed no composition
    double perSecond = 0;
    double perCharacter = 0; // 0 before anything is typed
};

struct LiveFigures {
    double speed = 0;    // right characters per minute
    double accuracy = 0; // right rate in percent, 0 before anything is typed
    std::optional<KeyRates> keys; // a Chinese practice only
};

// keys over elapsedSecs (no time yet counts as one second) and over characters.
KeyRates KeyRatesOf(int keys, bool counted, int characters, std::uint32_t elapsedSecs);

// halveBytes: the page counts code page 936 bytes and a Chinese character is two
// of them (the figures are then in characters, as the report shows them).
LiveFigures CurrentFigures(const TLxStat& counted, std::span<const LineCounts> onScreen,
                           std::uint32_t elapsedSecs, bool halveBytes);

// "速度 12.3/分" and "正确 98.5%", one per line; then "击键 3.20/秒" and "码长 2.45",
// or "击键：无法统计".
QString LiveFiguresText(const LiveFigures& figures);

} // namespace zobu
