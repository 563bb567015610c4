#pragma once
// Local calendar time of moments read in bulk. The C library loads the time zone once
// here, and every conversion after it works from what is loaded: no look-up of the
// zone file per value, as converting a local QDateTime does.
#include <cstdint>
#include <string>

namespace zobu {

struct LocalMoment {
    std::int64_t day = 0;      // days since 1970-01-01 in the local calendar
    int secondOfDay = 0;       // 0 .. 86399 (86400 on a leap second)
    int year = 1970, month = 1, dayOfMonth = 1;
    long utcOffset = 0;        // seconds ahead of UTC at that moment
};

// The local calendar moment of msSinceEpoch (UTC milliseconds).
LocalMoment LocalMomentOf(std::int64_t msSinceEpoch);

// "yyyy-MM-dd HH:mm:ss" in local time.
std::string LocalTimeText(std::int64_t msSinceEpoch);

} // namespace zobu
