/*
 * Turns practice records into chart points per lesson group, either one point for each practice or
 * one for each local day or week. ReadChartSeries picks the step from the span, streams the
 * records through Add and takes the result from Finish. For days and weeks Add gathers raw values
 * in one open bucket per group, and Close reduces a bucket to medians and quartiles once a
 * practice with another key arrives. Practices must therefore come in time order, and Finish must
 * come last to flush the buckets still open.
 */
#include "progress/core/ChartSeries.h"

#include "platform/core/LocalClock.h"

#include <algorithm>

namespace zobu {
namespace {

constexpr std::int64_t kDayMs = 86400000;

// The value a quarter q of the way through sorted values, between neighbours.
double Quantile(const std::vector<double>& sorted, double q)
{
    // The position falls between two indexes: for 10, 20, 30, 40 and q = 0.25 it is 0.75, which
    // gives 17.5. The list must not be empty, since size() - 1 would wrap around.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

} // namespace

ChartStep StepForSpan(std::int64_t spanMs)
{
    // Both limits are inclusive: exactly 31 days still gives single practices.
    if (spanMs <= 31 * kDayMs)
        return ChartStep::Practice;
    return spanMs <= 366 * kDayMs ? ChartStep::Day : ChartStep::Week;
}

std::pair<std::int64_t, std::int64_t> ChartSeries::TimeSpan() const
{
    std::pair<std::int64_t, std::int64_t> span{0, 0};
    bool any = false;
    for (const auto& [group, points] : groups) {
        if (points.empty())
            continue;
        // Reading just the ends of each group relies on its points being in time order. The flag
        // lets the first point replace the initial 0, which would otherwise win every minimum.
        span.first = any ? std::min(span.first, points.front().ms) : points.front().ms;
        span.second = any ? std::max(span.second, points.back().ms) : points.back().ms;
        any = true;
    }
    return span;
}

double ChartSeries::TopSpeed() const
{
    double top = 0;
    for (const auto& [group, points] : groups)
        for (const ChartPoint& p : points)
            top = std::max(top, p.speedHigh);
    return top;
}

double ChartSeries::LowAccuracy() const
{
    // Starts from the top of the percentage scale, so a series without points yields 100.
    double low = 100;
    for (const auto& [group, points] : groups)
        for (const ChartPoint& p : points)
            low = std::min(low, p.accuracyLow);
    return low;
}

double ChartSeries::TopKeyLength() const
{
    double top = 0;
    for (const auto& [group, points] : groups)
        for (const ChartPoint& p : points)
            top = std::max(top, p.hasKeyLength ? p.keyLengthHigh : 0.0);
    return top;
}

std::optional<double> KeyLengthOf(const PracticeRecord& p)
{
    // The checks on the counts also keep the division below from a zero divisor.
    if (!p.keysCounted || p.typed <= 0 || p.keysUsed <= 0)
        return std::nullopt;
    return double(p.keysUsed) / p.typed;
}

ChartSeriesBuilder::ChartSeriesBuilder(ChartStep step)
{
    series_.step = step;
}

void ChartSeriesBuilder::Add(const PracticeRecord& p)
{
    const std::int64_t ms = p.started.toMSecsSinceEpoch();
    const std::optional<double> keyLength = KeyLengthOf(p);
    if (series_.step == ChartStep::Practice) {
        const double k = keyLength.value_or(0);
        series_.groups[p.group].push_back(
            {ms, p.speed, p.speed, p.speed, p.accuracy, p.accuracy, p.accuracy, keyLength.has_value(), k, k, k});
        return;
    }
    const LocalMoment local = LocalMomentOf(ms);
    // Weeks start on Monday; 1970-01-01 (day 0) was a Thursday, so week w runs from
    // day 7w - 3 and its Thursday is day 7w.
    const std::int64_t shifted = local.day + 3;
    // Division truncates toward zero, so negative values are shifted by 6 to round down: day -4, a
    // Sunday, gives (-1 - 6) / 7 = -1, while day -3, the Monday after it, gives 0.
    const std::int64_t week = (shifted >= 0 ? shifted : shifted - 6) / 7;
    const std::int64_t key = series_.step == ChartStep::Day ? local.day : week;
    auto open = open_.find(p.group);
    if (open != open_.end() && open->second.key != key)
        Close(p.group);
    Bucket& bucket = open_[p.group];
    // No speeds means the bucket is new or was just closed, so its key and time are set from this
    // practice.
    if (bucket.speeds.empty()) {
        bucket.key = key;
        const std::int64_t day = series_.step == ChartStep::Day ? local.day : week * 7;
        // Local noon expressed in UTC: with an offset of 28800 seconds the point lies at 04:00
        // UTC.
        bucket.ms = day * kDayMs + kDayMs / 2 - static_cast<std::int64_t>(local.utcOffset) * 1000;
    }
    bucket.speeds.push_back(p.speed);
    bucket.accuracies.push_back(p.accuracy);
    if (keyLength)
        bucket.keyLengths.push_back(*keyLength);
}

void ChartSeriesBuilder::Close(PracticeGroup group)
{
    Bucket& b = open_[group];
    if (b.speeds.empty())
        return;
    std::sort(b.speeds.begin(), b.speeds.end());
    std::sort(b.accuracies.begin(), b.accuracies.end());
    std::sort(b.keyLengths.begin(), b.keyLengths.end());
    ChartPoint point{b.ms, Quantile(b.speeds, 0.5), Quantile(b.speeds, 0.25), Quantile(b.speeds, 0.75),
                     Quantile(b.accuracies, 0.5), Quantile(b.accuracies, 0.25), Quantile(b.accuracies, 0.75)};
    // Key lengths have their own quartiles, over just those practices that have one; without any,
    // the point keeps hasKeyLength false.
    if (!b.keyLengths.empty()) {
        point.hasKeyLength = true;
        point.keyLength = Quantile(b.keyLengths, 0.5);
        point.keyLengthLow = Quantile(b.keyLengths, 0.25);
        point.keyLengthHigh = Quantile(b.keyLengths, 0.75);
    }
    series_.groups[group].push_back(point);
    // Emptying the lists marks the bucket as free for the group's next day or week.
    b.speeds.clear();
    b.accuracies.clear();
    b.keyLengths.clear();
}

ChartSeries ReadChartSeries(const ProgressRecord& record, const QDateTime& since, const QDateTime& now)
{
    const QDateTime first = record.FirstPracticeSince(since);
    // The span runs from the first practice found, not from since, so a learner who began ten days
    // ago sees single practices even when a year is asked for.
    ChartSeriesBuilder builder(first.isValid() ? StepForSpan(first.msecsTo(now)) : ChartStep::Practice);
    record.ForEachPractice(since, [&builder](const PracticeRecord& p) { builder.Add(p); });
    return builder.Finish();
}

ChartSeries ChartSeriesBuilder::Finish()
{
    for (auto& [group, bucket] : open_)
        Close(group);
    open_.clear();
    // The series is moved out, so the builder is spent after this call.
    return std::move(series_);
}

} // namespace zobu
