#include "platform/core/LocalClock.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace zobu {
namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::tm LocalTm(std::int64_t msSinceEpoch)
{
    // localtime_r loads the zone only when none is loaded yet; tzset once makes it
    // follow the zone of the moment the program first converts a time.
    static std::once_flag loaded;
    std::call_once(loaded, [] { tzset(); });
    std::int64_t seconds = msSinceEpoch / 1000;
    if (msSinceEpoch % 1000 < 0)
        --seconds;
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        gmtime_r(&t, &tm);
    return tm;
}

} // namespace

LocalMoment LocalMomentOf(std::int64_t msSinceEpoch)
{
    const std::tm tm = LocalTm(msSinceEpoch);
    LocalMoment m;
    m.year = tm.tm_year + 1900;
    m.month = tm.tm_mon + 1;
    m.dayOfMonth = tm.tm_mday;
    m.day = DaysFromCivil(m.year, static_cast<unsigned>(m.month), static_cast<unsigned>(m.dayOfMonth));
    m.secondOfDay = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    m.utcOffset = tm.tm_gmtoff;
    return m;
}

std::string LocalTimeText(std::int64_t msSinceEpoch)
{
    const std::tm tm = LocalTm(msSinceEpoch);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

} // namespace zobu
