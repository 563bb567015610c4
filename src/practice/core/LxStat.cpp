#include "practice/core/LxStat.h"

#include <cmath>

namespace zobu {

void AddLxStat(int typed, int right, int wrong, std::uint32_t elapsedSecs, TLxStat& stat)
{
    stat.Sum += typed;
    stat.Rno += right;
    stat.Wno += wrong;
    const double d = stat.Sum <= 0 ? stat.Sum + 1.0 : stat.Sum;
    stat.RLi = static_cast<float>(stat.Rno / d * 100);
    stat.WLi = static_cast<float>(stat.Wno / d * 100);
    float minutes = static_cast<float>(elapsedSecs / 60.0);
    if (minutes == 0)
        minutes = 1;
    stat.AvgNo = static_cast<float>(stat.Rno / static_cast<double>(minutes));
}

void BytesToCharacters(TLxStat& stat)
{
    // The total is the right and wrong characters together, so the report always adds
    // up even where single-byte characters leave odd byte counts.
    stat.Rno /= 2;
    stat.Wno /= 2;
    stat.Sum = stat.Rno + stat.Wno;
    stat.AvgNo *= 0.5f;
}

QString TimeText(std::uint32_t secs)
{
    return QStringLiteral("%1分%2秒")
        .arg(secs / 60, 2, 10, QLatin1Char('0'))
        .arg(secs % 60, 2, 10, QLatin1Char('0'));
}

QString FormatHundredths(float value)
{
    // A float has at most 24 significant bits, so value × 100 is exact in a double
    // and std::round rounds the true value; the division then only needs printing.
    return QString::number(std::round(static_cast<double>(value) * 100) / 100, 'f', 2);
}

ReportTexts MakeReportTexts(const TLxStat& stat, std::uint32_t elapsedSecs)
{
    return {TimeText(elapsedSecs),
            QString::number(stat.Sum), QString::number(stat.Rno), QString::number(stat.Wno),
            FormatHundredths(stat.RLi), FormatHundredths(stat.WLi), FormatHundredths(stat.AvgNo)};
}

} // namespace zobu
