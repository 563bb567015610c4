#include "progress/forms/ProgressCharts.h"

#include "platform/forms/Fonts.h"

#include <QChart>
#include <QAreaSeries>
#include <QChartView>
#include <QLegendMarker>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zobu {
namespace {

// Fixed colours per group, so a group keeps its colour whatever the range shows.
QColor GroupColour(PracticeGroup group)
{
    switch (group) {
    case PracticeGroup::English: return QColor(31, 119, 180);
    case PracticeGroup::Chinese: return QColor(214, 39, 40);
    case PracticeGroup::Roots: return QColor(44, 160, 44);
    case PracticeGroup::Test: break;
    }
    return QColor(148, 103, 189);
}

void SetTimeAxis(QChart* chart, const QDateTime& from, const QDateTime& to)
{
    auto* axis = new QDateTimeAxis;
    const qint64 days = from.daysTo(to);
    axis->setFormat(days <= 2 ? QStringLiteral("MM-dd hh:mm") : days <= 62 ? QStringLiteral("MM-dd")
                                                                           : QStringLiteral("yyyy-MM-dd"));
    axis->setTickCount(days <= 2 ? 4 : 6);
    axis->setRange(from, to);
    axis->setLabelsFont(SongFont(11));
    chart->addAxis(axis, Qt::AlignBottom);
}

void SetValueAxis(QChart* chart, double bottom, double top, const QString& format)
{
    auto* axis = new QValueAxis;
    axis->setRange(bottom, top);
    axis->setLabelFormat(format);
    // Steps of 5 over a short range, of a fifth of the range otherwise.
    axis->setTickCount(top - bottom <= 30 ? static_cast<int>((top - bottom) / 5) + 1 : 6);
    axis->setLabelsFont(SongFont(11));
    chart->addAxis(axis, Qt::AlignLeft);
}

void ClearChart(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void AttachAxes(QChart* chart, QAbstractSeries* series)
{
    chart->addSeries(series);
    for (QAbstractAxis* axis : chart->axes())
        series->attachAxis(axis);
}

// One group's line. Practices get markers while there are few enough to tell apart;
// points of days or weeks get none, and the band of their spread behind the line,
// left out of the legend.
void AddGroup(QChart* chart, PracticeGroup group, const std::vector<ChartPoint>& points, ChartStep step,
              double ChartPoint::*value, double ChartPoint::*low, double ChartPoint::*high)
{
    constexpr qsizetype kMostMarkers = 60;
    const QColor colour = GroupColour(group);
    if (step != ChartStep::Practice) {
        auto* lower = new QLineSeries;
        auto* upper = new QLineSeries;
        for (const ChartPoint& p : points) {
            lower->append(static_cast<qreal>(p.ms), p.*low);
            upper->append(static_cast<qreal>(p.ms), p.*high);
        }
        auto* band = new QAreaSeries(upper, lower);
        QColor fill = colour;
        fill.setAlpha(50);
        band->setBrush(fill);
        band->setPen(Qt::NoPen);
        AttachAxes(chart, band);
        for (QLegendMarker* marker : chart->legend()->markers(band))
            marker->setVisible(false);
    }
    auto* line = new QLineSeries;
    line->setName(GroupName(group));
    line->setColor(colour);
    for (const ChartPoint& p : points)
        line->append(static_cast<qreal>(p.ms), p.*value);
    line->setPointsVisible(step == ChartStep::Practice && line->count() <= kMostMarkers);
    line->setMarkerSize(5);
    AttachAxes(chart, line);
}

} // namespace

QChartView* MakeRecordChart(QWidget* parent, const char* name, const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(SongFont(13, true));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(SongFont(12));
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void ShowPractices(QChart* speed, QChart* accuracy, QChart* keyLength, const ChartSeries& series,
                   const QDateTime& from, const QDateTime& to)
{
    ClearChart(speed);
    ClearChart(accuracy);
    ClearChart(keyLength);
    // The axis fits the points shown (the range only chooses them), with a margin so
    // that no point sits on an edge; with none, the range itself.
    QDateTime first = series.Empty() && from.isValid() ? from : to;
    QDateTime last = to;
    if (!series.Empty()) {
        const auto [firstMs, lastMs] = series.TimeSpan();
        first = std::min(first, QDateTime::fromMSecsSinceEpoch(firstMs, Qt::UTC));
        last = std::max(last, QDateTime::fromMSecsSinceEpoch(lastMs, Qt::UTC));
    }
    if (first.secsTo(last) < 3600) // one moment: an hour before it
        first = last.addSecs(-3600);
    const qint64 margin = first.secsTo(last) / 20;
    first = first.addSecs(-margin).toLocalTime();
    last = last.addSecs(margin).toLocalTime();
    SetTimeAxis(speed, first, last);
    SetTimeAxis(accuracy, first, last);
    SetTimeAxis(keyLength, first, last);
    SetValueAxis(speed, 0, std::max(10.0, series.TopSpeed()) * 1.05, QStringLiteral("%.0f"));
    static_cast<QValueAxis*>(speed->axes(Qt::Vertical).front())->applyNiceNumbers();
    // Accuracies sit close together near the top: the axis starts at the tens below the lowest.
    SetValueAxis(accuracy, std::clamp(std::floor((series.LowAccuracy() - 5) / 10) * 10, 0.0, 90.0), 100,
                 QStringLiteral("%.0f%%"));
    // 码长 runs from 1 (every character by a one-key code) to about 5 (full codes and a commit key).
    const double keyTop = std::max(5.0, std::ceil(series.TopKeyLength()));
    SetValueAxis(keyLength, 0, keyTop, QStringLiteral("%.0f"));
    static_cast<QValueAxis*>(keyLength->axes(Qt::Vertical).front())->setTickCount(static_cast<int>(keyTop) + 1);

    for (const auto& [group, points] : series.groups) {
        AddGroup(speed, group, points, series.step, &ChartPoint::speed, &ChartPoint::speedLow, &ChartPoint::speedHigh);
        AddGroup(accuracy, group, points, series.step, &ChartPoint::accuracy, &ChartPoint::accuracyLow,
                 &ChartPoint::accuracyHigh);
        std::vector<ChartPoint> counted;
        std::copy_if(points.begin(), points.end(), std::back_inserter(counted),
                     [](const ChartPoint& p) { return p.hasKeyLength; });
        if (!counted.empty())
            AddGroup(keyLength, group, counted, series.step, &ChartPoint::keyLength, &ChartPoint::keyLengthLow,
                     &ChartPoint::keyLengthHigh);
    }
}

} // namespace zobu
