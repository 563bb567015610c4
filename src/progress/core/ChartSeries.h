#pragma once
// What the record window's charts show, per lesson group. Over a short span each
// practice is a point. Over a longer one a point stands for a day or a week: at the
// median speed and accuracy of its practices, with their quartiles as its spread, so
// years of practice read as a trend instead of solid bands.
#include "progress/core/ProgressRecord.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zobu {

enum class ChartStep { Practice, Day, Week };

// Practice up to 31 days, Day up to 366, Week beyond.
ChartStep StepForSpan(std::int64_t spanMs);

struct ChartPoint {
    std::int64_t ms = 0;  // the practice's start; noon of the day, or the week's Thursday noon
    double speed = 0, speedLow = 0, speedHigh = 0;
    double accuracy = 0, accuracyLow = 0, accuracyHigh = 0;
    // 码长 (keys per character) of the Chinese practices and tests whose keys were
    // counted; hasKeyLength is false when the point has none.
    bool hasKeyLength = false;
    double keyLength = 0, keyLengthLow = 0, keyLengthHigh = 0;
};

// 码长 of a practice: keys per character typed; nullopt where keys were not counted.
std::optional<double> KeyLengthOf(const PracticeRecord& p);

struct ChartSeries {
    ChartStep step = ChartStep::Practice;
    std::map<PracticeGroup, std::vector<ChartPoint>> groups;
    bool Empty() const { return groups.empty(); }
    // The earliest and the latest point's time; both 0 when empty.
    std::pair<std::int64_t, std::int64_t> TimeSpan() const;
    double TopSpeed() const;       // the highest point or spread
    double LowAccuracy() const;
    double TopKeyLength() const;
};

// Collects the practices given in order of time, keeping only what the points need.
class ChartSeriesBuilder {
public:
    explicit ChartSeriesBuilder(ChartStep step);
    void Add(const PracticeRecord& p);
    ChartSeries Finish();

private:
    struct Bucket {
        std::int64_t key = 0, ms = 0;
        std::vector<double> speeds, accuracies, keyLengths;
    };
    void Close(PracticeGroup group);

    ChartSeries series_;
    std::map<PracticeGroup, Bucket> open_;
};

// The series of the practices of the record started at or after since (invalid: all),
// the step chosen by the span from the first of them to now.
ChartSeries ReadChartSeries(const ProgressRecord& record, const QDateTime& since, const QDateTime& now);

} // namespace zobu
