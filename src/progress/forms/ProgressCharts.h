#pragma once
// The charts of the record window: speed (characters per minute), accuracy (percent)
// and 码长 (keys per character, of the practices whose keys were counted) over time,
// one line per lesson group.
#include "progress/core/ChartSeries.h"

#include <QDateTime>

#include <vector>

class QChart;
class QChartView;
class QWidget;

namespace zobu {

// An empty chart view with its title, named for tests.
QChartView* MakeRecordChart(QWidget* parent, const char* name, const QString& title);

// Replaces what the charts show with the series of the range [from, to] (from
// invalid: from the beginning). The time axis fits the points up to to, or spans the
// range when there are none. A point of a day or a week has its spread drawn as a
// band of the group's colour behind the line.
void ShowPractices(QChart* speed, QChart* accuracy, QChart* keyLength, const ChartSeries& series,
                   const QDateTime& from, const QDateTime& to);

} // namespace zobu
