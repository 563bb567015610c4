#pragma once
// The speed and accuracy a practice page shows while the learner types: the pages
// already counted in the practice statistics plus the lines on screen now.
#include "practice/core/LxStat.h"
#include "practice/core/Score.h"

#include <QString>

#include <cstdint>
#include <span>

namespace zobu {

struct LiveFigures {
    double speed = 0;    // right characters per minute
    double accuracy = 0; // right rate in percent, 0 before anything is typed
};

// halveBytes: the page counts code page 936 bytes and a Chinese character is two
// of them (the figures are then in characters, as the report shows them).
LiveFigures CurrentFigures(const TLxStat& counted, std::span<const LineCounts> onScreen,
                           std::uint32_t elapsedSecs, bool halveBytes);

// "速度 12.3/分" and "正确 98.5%", one per line.
QString LiveFiguresText(const LiveFigures& figures);

} // namespace zobu
