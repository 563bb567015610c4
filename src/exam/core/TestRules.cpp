/*
 * Works out a test's length, its caption and the preselected input method, keeping no state.
 */
#include "exam/core/TestRules.h"

namespace zobu {

std::uint32_t TestSeconds(std::int32_t storedSecs)
{
    return storedSecs >= 1 ? static_cast<std::uint32_t>(storedSecs) : 60;
}

QString TestTimeCaption(std::int32_t storedSecs)
{
    // Integer division drops part minutes: 90 stored seconds show 1, 30 show 0, and 0 shows 1 by
    // way of the 60-second fallback.
    return QString::fromUtf8("[ %1分钟 ]").arg(TestSeconds(storedSecs) / 60);
}

bool ImeMatches(const ImeChoice& ime, const QString& configured)
{
    return !configured.isEmpty() && (ime.name == configured || ime.id == configured);
}

int PreselectIme(const std::vector<ImeChoice>& installed, const QString& configured)
{
    for (const QString& wanted : {QString::fromUtf8(kShippedImeName), configured})
        for (std::size_t i = 0; i < installed.size(); ++i)
            if (ImeMatches(installed[i], wanted))
                return static_cast<int>(i);
    return installed.empty() ? -1 : 0;
}

} // namespace zobu
