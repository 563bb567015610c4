#pragma once
// The two charts of the record window: speed (characters per minute) and accuracy
// (percent) over time, one line per lesson group.
#include "progress/core/RecordRange.h"

#include <QDateTime>

#include <vector>

class QChart;
class QChartView;
class QWidget;

namespace zobu {

// An empty chart view with its title, named for tests.
QChartView* MakeRecordChart(QWidget* parent, const char* name, const QString& title);

// Replaces what both charts show with the practices of the range [from, to] (from
// invalid: from the beginning). The time axis fits the practices up to to, or spans
// the range when there are none.
void ShowPractices(QChart* speed, QChart* accuracy, const std::vector<PracticeRecord>& practices,
                   const QDateTime& from, const QDateTime& to);

} // namespace zobu
