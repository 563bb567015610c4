/*
 * Combines the session's accumulated statistics with the lines now on the page, and adds key rates
 * where the session counts characters.
 */
#include "practice/forms/PageFigures.h"

#include "practice/core/PracticeSession.h"

namespace zobu {

std::optional<LiveFigures> PageFigures(const PracticeSession& session, bool halveBytes)
{
    if (!session.On())
        return std::nullopt;
    const std::vector<LineCounts> page = session.PageCounts();
    LiveFigures figures = CurrentFigures(session.Stat(), page, session.Elapsed(), halveBytes);
    if (session.Counts() == SessionCounts::Characters) {
        // Bytes of counted pages plus those on screen: a Sum of 100 and 40 typed make 140, passed
        // on as 70 characters.
        int bytes = session.Stat().Sum;
        for (const LineCounts& line : page)
            bytes += line.typed;
        const PracticeKeys& keys = session.Keys();
        figures.keys = KeyRatesOf(keys.Keys(), keys.Counted(), bytes / 2, session.Elapsed());
    }
    return figures;
}

} // namespace zobu
