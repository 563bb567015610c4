#pragma once
// The live figures of a practice page: the practice statistics of the pages counted
// so far and the lines typed on the page now, scored without redrawing them.
#include "progress/core/LiveFigures.h"

#include <optional>

namespace zobu {

class PracticeSession;

// Nothing when no practice runs. halveBytes: a Chinese page, figures in characters.
std::optional<LiveFigures> PageFigures(const PracticeSession& session, bool halveBytes);

} // namespace zobu
