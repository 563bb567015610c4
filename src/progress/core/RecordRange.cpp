/*
 * Gives each range its caption and starting moment, and splits practices by lesson group.
 */
#include "progress/core/RecordRange.h"

namespace zobu {

QString RangeCaption(RecordRange range)
{
    switch (range) {
    case RecordRange::LastWeek: return QString::fromUtf8("最近一周");
    case RecordRange::LastMonth: return QString::fromUtf8("最近一月");
    case RecordRange::All: break;
    }
    return QString::fromUtf8("全部");
}

QDateTime RangeStart(RecordRange range, const QDateTime& now)
{
    switch (range) {
    case RecordRange::LastWeek: return now.addDays(-7);
    // addMonths clamps to the length of the month: 31 March gives the last day of February.
    case RecordRange::LastMonth: return now.addMonths(-1);
    case RecordRange::All: break;
    }
    return {};
}

std::map<PracticeGroup, std::vector<PracticeRecord>> ByGroup(const std::vector<PracticeRecord>& practices)
{
    // An entry appears with a group's first practice, so a group without practices is absent.
    std::map<PracticeGroup, std::vector<PracticeRecord>> groups;
    for (const PracticeRecord& p : practices)
        groups[p.group].push_back(p);
    return groups;
}

} // namespace zobu
