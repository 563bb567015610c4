#include "practice/forms/PageFigures.h"

#include "practice/core/PracticeSession.h"

namespace zobu {

std::optional<LiveFigures> PageFigures(const PracticeSession& session, bool halveBytes)
{
    if (!session.On())
        return std::nullopt;
    return CurrentFigures(session.Stat(), session.PageCounts(), session.Elapsed(), halveBytes);
}

} // namespace zobu
