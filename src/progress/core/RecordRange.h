#pragma once
// The ranges of time the record window shows, and the practices it charts grouped
// by lesson group.
#include "progress/core/ProgressRecord.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <vector>

namespace zobu {

enum class RecordRange { LastWeek = 0, LastMonth = 1, All = 2 };
inline constexpr RecordRange kRecordRanges[] = {RecordRange::LastWeek, RecordRange::LastMonth, RecordRange::All};

QString RangeCaption(RecordRange range); // "最近一周", "最近一月", "全部"
// The first moment the range shows; invalid (everything) for All.
QDateTime RangeStart(RecordRange range, const QDateTime& now);

// The practices of each lesson group, in the order given.
std::map<PracticeGroup, std::vector<PracticeRecord>> ByGroup(const std::vector<PracticeRecord>& practices);

} // namespace zobu
