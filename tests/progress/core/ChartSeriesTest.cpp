/*
 * Checks how practices become chart points, and that the local clock agrees with Qt's local time.
 * Practices are added one by one to a ChartSeriesBuilder made for a step, and Finish gives the
 * points of each group, either one per practice or one per local day or week with a median and
 * quartiles. The last test goes through a ProgressRecord on disk instead, where ReadChartSeries
 * picks the step from the span. Expected times are built from local dates, so they hold in
 * whatever time zone the tests run.
 */
#include "platform/core/LocalClock.h"
#include "progress/core/ChartSeries.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

namespace zobu {
namespace {

constexpr std::int64_t kDayMs = 86400000;

// Sets only what the speed and accuracy curves need; a test of key lengths fills in the key
// figures itself.
PracticeRecord Practice(PracticeGroup group, const QDateTime& started, double speed, double accuracy)
{
    PracticeRecord p;
    p.started = started;
    p.group = group;
    p.speed = speed;
    p.accuracy = accuracy;
    return p;
}

QDate LocalDateOf(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).date();
}

TEST(LocalClock, AgreesWithQtsLocalTime)
{
    // Moments where clock arithmetic tends to slip: days on which European clocks change, the
    // second before 1970, a leap day, and the end of signed 32-bit seconds.
    for (const QDateTime& at : {QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59)), QDateTime(QDate(2026, 10, 25), QTime(23, 0)),
                                QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(2000, 2, 29), QTime(12, 0)),
                                QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8))}) {
        // The extra 999 ms must not reach the next second. Before 1970 this needs rounding down:
        // in UTC, 1969-12-31 23:59:59 is -1000 ms, so the sum is -1, and cutting toward zero would
        // give 1970-01-01 00:00:00.
        const std::int64_t ms = at.toMSecsSinceEpoch() + 999;
        SCOPED_TRACE(at.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(LocalTimeText(ms), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
        const LocalMoment m = LocalMomentOf(ms);
        // Days are counted from 1970-01-01 in local time, so the date in 1969 gives -1.
        EXPECT_EQ(m.day, QDate(1970, 1, 1).daysTo(at.date()));
        EXPECT_EQ(m.secondOfDay, at.time().msecsSinceStartOfDay() / 1000);
        EXPECT_EQ(m.utcOffset, at.offsetFromUtc());
    }
}

TEST(ChartSeries, StepFollowsTheSpan)
{
    const struct {
        std::int64_t span;
        ChartStep step;
    } cases[] = {{0, ChartStep::Practice},        {31 * kDayMs, ChartStep::Practice}, {31 * kDayMs + 1, ChartStep::Day},
                 {366 * kDayMs, ChartStep::Day}, {366 * kDayMs + 1, ChartStep::Week}};
    for (const auto& c : cases)
        EXPECT_EQ(StepForSpan(c.span), c.step) << c.span;
}

// A day's point is the median of its practices, at its local noon, with the quartiles
// as its spread; each group keeps its own points.
TEST(ChartSeries, DaysGiveMediansAndQuartiles)
{
    ChartSeriesBuilder days(ChartStep::Day);
    const QDate monday(2026, 6, 1);
    for (int i = 0; i < 5; ++i)  // speeds 10, 20, 30, 40, 50 on Monday
        days.Add(Practice(PracticeGroup::English, QDateTime(monday, QTime(8 + i, 0)), 10.0 * (i + 1), 90 + i));
    days.Add(Practice(PracticeGroup::Chinese, QDateTime(monday, QTime(23, 30)), 7, 70));
    // Only 40 minutes after the Chinese practice, but past local midnight, so it opens a new day.
    days.Add(Practice(PracticeGroup::English, QDateTime(monday.addDays(1), QTime(0, 10)), 60, 80));
    const ChartSeries series = days.Finish();
    ASSERT_EQ(series.groups.size(), 2u);
    const auto& english = series.groups.at(PracticeGroup::English);
    ASSERT_EQ(english.size(), 2u);
    EXPECT_EQ(LocalDateOf(english[0].ms), monday);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(english[0].ms).time(), QTime(12, 0));
    EXPECT_DOUBLE_EQ(english[0].speed, 30);
    // Of the sorted speeds 10 to 50, the second and fourth are the quartiles. Accuracy runs from
    // 90 to 94, hence the median 92 below.
    EXPECT_DOUBLE_EQ(english[0].speedLow, 20);
    EXPECT_DOUBLE_EQ(english[0].speedHigh, 40);
    EXPECT_DOUBLE_EQ(english[0].accuracy, 92);
    EXPECT_DOUBLE_EQ(english[1].speed, 60);
    EXPECT_EQ(LocalDateOf(english[1].ms), monday.addDays(1));
    EXPECT_EQ(series.groups.at(PracticeGroup::Chinese).size(), 1u);
    // The extremes are taken over all groups: the top speed is Tuesday's English practice, the
    // lowest accuracy the Chinese one.
    EXPECT_DOUBLE_EQ(series.TopSpeed(), 60);
    EXPECT_DOUBLE_EQ(series.LowAccuracy(), 70);
}

// 码长 comes from the practices whose keys were counted: each one's over a short span,
// the median and quartiles of a day's over a long one.
TEST(ChartSeries, KeyLengthOfCountedPracticesOnly)
{
    const QDate monday(2026, 6, 1);
    // With 100 characters typed, the key length is keysUsed / 100, so 300 keys give 3.0.
    const auto chinese = [&](int hour, int keysUsed, bool counted) {
        PracticeRecord p = Practice(PracticeGroup::Chinese, QDateTime(monday, QTime(hour, 0)), 20, 90);
        p.typed = 100;
        p.keysUsed = keysUsed;
        p.keysCounted = counted;
        return p;
    };
    const PracticeRecord practices[] = {chinese(8, 300, true), chinese(9, 500, false), chinese(10, 200, true),
                                        chinese(11, 250, true)};
    ChartSeriesBuilder each(ChartStep::Practice), days(ChartStep::Day);
    for (const PracticeRecord& p : practices) {
        each.Add(p);
        days.Add(p);
    }
    const ChartSeries perPractice = each.Finish();
    const auto& points = perPractice.groups.at(PracticeGroup::Chinese);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(points[0].hasKeyLength);
    EXPECT_DOUBLE_EQ(points[0].keyLength, 3.0);
    // The uncounted practice keeps its point for speed and accuracy. Its 500 keys would make 5.0,
    // which must not raise the top key length either.
    EXPECT_FALSE(points[1].hasKeyLength);
    EXPECT_DOUBLE_EQ(perPractice.TopKeyLength(), 3.0);

    const ChartSeries perDay = days.Finish();
    const ChartPoint& day = perDay.groups.at(PracticeGroup::Chinese).at(0);
    EXPECT_TRUE(day.hasKeyLength);
    EXPECT_DOUBLE_EQ(day.keyLength, 2.5);
    // The counted lengths are 2.0, 2.5 and 3.0. The lower quartile falls halfway between the first
    // two, at 2.25, and the upper one halfway between the last two, at 2.75.
    EXPECT_DOUBLE_EQ(day.keyLengthLow, 2.25);
    EXPECT_DOUBLE_EQ(day.keyLengthHigh, 2.75);
}

// Weeks run Monday to Sunday; a week's point sits on its Thursday.
TEST(ChartSeries, WeeksRunFromMonday)
{
    ChartSeriesBuilder weeks(ChartStep::Week);
    const QDate sunday(2026, 6, 7), monday(2026, 6, 8);
    // The first and last day of two adjoining weeks: June 1 and 7, then June 8 and 14. A week
    // starting on Sunday would split them differently.
    for (const QDate& d : {sunday.addDays(-6), sunday, monday, monday.addDays(6)})
        weeks.Add(Practice(PracticeGroup::Test, QDateTime(d, QTime(21, 0)), 20, 95));
    const ChartSeries series = weeks.Finish();
    const auto& points = series.groups.at(PracticeGroup::Test);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(LocalDateOf(points[0].ms), QDate(2026, 6, 4));
    EXPECT_EQ(LocalDateOf(points[1].ms), QDate(2026, 6, 11));
}

// The record read for a chart: a point per practice over a month, per day beyond.
TEST(ChartSeries, ReadFromTheRecordChoosesTheStep)
{
    TempDir dir;
    ProgressRecord record(dir / "progress.sqlite");
    const QDateTime now(QDate(2026, 6, 30), QTime(20, 0));
    // Two practices share the same start, so they merge into one point by day but stay two points
    // by practice.
    for (int daysAgo : {40, 2, 2}) {
        const QDateTime started = now.addDays(-daysAgo);
        PracticeRecord figures = Practice(PracticeGroup::English, started, 30 + daysAgo, 90);
        record.WriteFirstPage(1, PracticeGroup::English, started, figures, PageTally());
    }
    // With no start given, the span reaches back to the oldest practice, 40 days, which is over 31
    // and so gives days.
    const ChartSeries all = ReadChartSeries(record, {}, now);
    EXPECT_EQ(all.step, ChartStep::Day);
    EXPECT_EQ(all.groups.at(PracticeGroup::English).size(), 2u);
    const ChartSeries week = ReadChartSeries(record, now.addDays(-7), now);
    EXPECT_EQ(week.step, ChartStep::Practice);
    EXPECT_EQ(week.groups.at(PracticeGroup::English).size(), 2u);
    // A range of no length holds none of the practices, and the result is an empty series.
    EXPECT_TRUE(ReadChartSeries(record, now, now).Empty());
}

} // namespace
} // namespace zobu
