#include "progress/forms/ProgressCharts.h"

#include "platform/forms/Fonts.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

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

void ShowPractices(QChart* speed, QChart* accuracy, const std::vector<PracticeRecord>& practices,
                   const QDateTime& from, const QDateTime& to)
{
    ClearChart(speed);
    ClearChart(accuracy);
    // The axis fits the practices shown (the range only chooses them), with a margin
    // so that no point sits on an edge; with none, the range itself.
    QDateTime first = practices.empty() && from.isValid() ? from : to;
    QDateTime last = to;
    double topSpeed = 10;
    double lowAccuracy = 100;
    for (const PracticeRecord& p : practices) {
        first = std::min(first, p.started);
        last = std::max(last, p.started);
        topSpeed = std::max(topSpeed, p.speed);
        lowAccuracy = std::min(lowAccuracy, p.accuracy);
    }
    if (first.secsTo(last) < 3600) // one moment: an hour before it
        first = last.addSecs(-3600);
    const qint64 margin = first.secsTo(last) / 20;
    first = first.addSecs(-margin);
    last = last.addSecs(margin);
    SetTimeAxis(speed, first, last);
    SetTimeAxis(accuracy, first, last);
    SetValueAxis(speed, 0, topSpeed * 1.05, QStringLiteral("%.0f"));
    static_cast<QValueAxis*>(speed->axes(Qt::Vertical).front())->applyNiceNumbers();
    // Accuracies sit close together near the top: the axis starts at the tens below the lowest.
    SetValueAxis(accuracy, std::clamp(std::floor((lowAccuracy - 5) / 10) * 10, 0.0, 90.0), 100,
                 QStringLiteral("%.0f%%"));

    for (const auto& [group, list] : ByGroup(practices)) {
        for (QChart* chart : {speed, accuracy}) {
            auto* series = new QLineSeries;
            series->setName(GroupName(group));
            series->setColor(GroupColour(group));
            series->setPointsVisible(true);
            series->setMarkerSize(5);
            for (const PracticeRecord& p : list)
                series->append(static_cast<qreal>(p.started.toMSecsSinceEpoch()),
                               chart == speed ? p.speed : p.accuracy);
            chart->addSeries(series);
            for (QAbstractAxis* axis : chart->axes())
                series->attachAxis(axis);
        }
    }
}

} // namespace zobu
